#pragma once

#include <QString>

#include <vector>

namespace velmora::grid {

class CGridDataSource;

/// Writes the titles of these columns and the texts that their stored records show: UTF-8 with a byte-order mark,
/// quoted fields, ";" and CR LF. A failure throws, and leaves an earlier file as it was.
void ExportCsv(const CGridDataSource& source, const std::vector<int>& columns, const QString& path);

} // namespace velmora::grid
