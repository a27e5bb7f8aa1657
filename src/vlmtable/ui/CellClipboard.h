#pragma once

// The selected cells of a view that shows records, to and from a spreadsheet. Each is false when it did not finish.
namespace velmora::grid {

class RecordView;

bool CopyCells(const RecordView& view);
/// Copies the cells and empties the editable ones; asks first when that touches several records.
bool CutCells(RecordView& view);
/// Fills the editable cells from the selection's first one on, adding records where the table allows. Several rows are
/// saved one by one, up to the first that fails; a single row is left to be saved or undone.
bool PasteCells(RecordView& view);

} // namespace velmora::grid
