#pragma once

namespace velmora::grid {

enum class GridCommand
{
    Cut = 122,
    Copy = 123,
    Paste = 124,
    AddRecord = 125,
    DeleteRecords = 126,
    EditRecord = 127,
    Find = 128,
    FindNext = 129,
    Refresh = 132,
    SortAscending = 133,
    SortDescending = 134,
    Undo = 135,
    FirstRecord = 136,
    NextRecord = 137,
    PreviousRecord = 138,
    LastRecord = 139,
    SaveRecord = 140,
    ColorRules = 141,
    /// Has no status: the host decides when to offer it.
    ExportCsv = 142,
};

} // namespace velmora::grid
