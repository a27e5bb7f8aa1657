#include "platform/service/InstanceLock.h"

#include "common/Exception.h"

#include <sys/file.h>

namespace velmora {

InstanceLock::InstanceLock(const QString& path)
    : m_file(path)
{
    // The file may be another account's, from an earlier run; reading is enough to lock it.
    if (!m_file.open(QIODevice::ReadOnly) && !m_file.open(QIODevice::Append))
        throw VLMCommonException(QString("Ошибка создания файла '%1'").arg(path));
    m_held = flock(m_file.handle(), LOCK_EX | LOCK_NB) == 0;
}

} // namespace velmora
