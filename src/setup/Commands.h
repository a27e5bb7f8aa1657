#pragma once

#include <QStringList>

namespace velmora::setup {

/// Runs `vlmsetup` with these arguments, the program's name first. The exit code is 0, 1 after a failure, or 2 for a
/// command line that makes no sense.
int RunCommandLine(const QStringList& arguments);

} // namespace velmora::setup
