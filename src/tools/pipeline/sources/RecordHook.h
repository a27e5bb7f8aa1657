#pragma once

#include <QString>

namespace velmora {

/// A site's own way to rewrite raw lines: `VLMPlugin_ProcessCdr` of "PlugIn/VLMCustPlug.so" in the program folder.
/// Without the library or the function, lines stay as they are.
class RecordHook
{
public:
    /// The library stays loaded for the life of the process.
    RecordHook();

    QString Apply(const QString& line) const;

private:
    /// Rewrites the zero-terminated ANSI text in place, and says whether it did.
    using Function = unsigned char (*)(char* line, int length);

    Function m_function = nullptr;
};

} // namespace velmora
