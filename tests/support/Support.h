#pragma once

#include "common/DateTime.h"

#include <QString>

#include <functional>

namespace velmora::test {

/// Runs the event loop until the condition holds; false when it never did. The limit only ends a failing test.
[[nodiscard]] bool WaitUntil(const std::function<bool()>& condition, milliseconds limit = 60s);

/// The text of what the action throws; "(nothing thrown)" when it does not.
QString ThrownText(const std::function<void()>& action);

/// A path under the project's root: SourcePath("tests/common/fixtures/a.txt").
QString SourcePath(const QString& relative);
/// A path under build/bin: ProgramPath("vlmsrv").
QString ProgramPath(const QString& relative = {});

/// Writes the bytes, creating missing folders.
void WriteFile(const QString& path, QByteArrayView content);
/// A loopback TCP port that nothing listens on, and that no client takes by chance before a server listens on it.
quint16 FreePort();

} // namespace velmora::test
