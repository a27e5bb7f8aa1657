#pragma once

#include <QStringList>

// A block of cells as spreadsheets put it on the clipboard: tabs between cells, a line for each row, and quotes
// around a cell that holds either.
namespace velmora::grid {

QString JoinTabbedLine(QStringList cells);
/// A line end at the very end begins no row.
QList<QStringList> SplitTabbedText(const QString& text);

} // namespace velmora::grid
