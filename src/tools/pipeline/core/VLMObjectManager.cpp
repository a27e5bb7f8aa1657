#include "tools/pipeline/core/VLMObjectManager.h"

#include "common/Exception.h"

namespace velmora {

void VLMObjectManager::CreateProfile(const QString& fileName)
{
    profile = {};
    if (!profile.Init(fileName))
        throw VLMCommonException("Ошибка инициализации профайла.");
}

} // namespace velmora
