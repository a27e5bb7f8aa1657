#include "tools/pipeline/sources/RecordHook.h"

#include "common/CodePage.h"
#include "tools/base/VLMSettings.h"

#include <QDir>

#include <dlfcn.h>

namespace velmora {

RecordHook::RecordHook()
{
    // A relative path would let the current folder supply the code.
    const QString path = VLMSettings::ProgramDir() + "PlugIn/VLMCustPlug.so";
    if (!QDir::isAbsolutePath(path))
        return;
    if (void* library = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL))
        m_function = reinterpret_cast<Function>(::dlsym(library, "VLMPlugin_ProcessCdr"));
}

QString RecordHook::Apply(const QString& line) const
{
    if (!m_function)
        return line;
    QByteArray text = ToAnsi(line);
    if (!m_function(text.data(), int(text.size())))
        return line;
    return FromAnsi(text.first(qstrnlen(text.constData(), text.size())));
}

} // namespace velmora
