#pragma once

#include <QString>

class QHeaderView;

namespace velmora {

/// "order,width" of each column, joined by "#".
QString SaveColumnLayout(const QHeaderView& header);
/// False, and no change, for a layout of another number of columns.
bool RestoreColumnLayout(QHeaderView& header, const QString& layout);

} // namespace velmora
