#pragma once

#include <QString>

#include <optional>

namespace velmora {

/// Nothing where the system won't tell: for another owner's file, and on a network share.
std::optional<bool> IsOpenForWriting(const QString& file);
/// NFS or SMB.
bool IsOnNetworkShare(const QString& path);

/// The file's own name in the folder or, when that is taken, the name with the present time added.
QString FreePathIn(const QString& folder, const QString& file);

/// Never replaces the target, and never shows a part of the file under its name, also across file systems.
/// After a failure the file is where it was.
bool MoveFile(const QString& file, const QString& target);

} // namespace velmora
