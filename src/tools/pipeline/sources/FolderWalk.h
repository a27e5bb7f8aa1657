#pragma once

#include "common/DateTime.h"

#include <QStringList>

#include <optional>

// Finding the files to read. Folders are walked in name order. In place of a folder that exists, a text may name
// files by a mask or by their name: "/calls/*.csv".
namespace velmora {

/// True when the text is no existing folder and its last part looks like a file's name or mask.
bool IsFileMask(const QString& folder);
/// The files of the folder itself, without the hidden ones.
QStringList ListFiles(const QString& folder);
/// Every file of the folder and of its subfolders, each subfolder at its place in the listing.
QStringList ListFilesRecursively(const QString& folder);
/// The day that a file such as "20261226.txt" is named after; nothing for any other name.
std::optional<DateTime> DayOfFile(const QString& path);
/// The day files of these days, both included, wherever they lie under the folder.
QStringList ListDayFiles(const QString& folder, DateTime from, DateTime to);

} // namespace velmora
