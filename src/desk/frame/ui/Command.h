#pragma once

namespace velmora::desk {

/// What the menus, the toolbar and the keys ask for. CommandTable.cpp says where each stands and who runs it.
enum class Command
{
    Export,
    Import,
    Parameters,
    ChangePassword,
    SetupWizard,
    Exit,

    Undo,
    Cut,
    Copy,
    Paste,
    Find,
    FindNext,

    ViewToolbar,
    ViewStatusBar,
    ViewRefbooks,
    ViewReports,
    ViewFilter,
    Calls,
    Properties,
    ColorRules,
    Refresh,

    LineLoadGraph,
    SmdrImport,
    BillImport,
    ClearCalls,
    SelectDatabase,
    CopyOperator,
    UpdateLinks,
    CloseBills,
    OperationsJournal,

    AddRecord,
    DeleteRecords,
    SaveRecord,
    FirstRecord,
    PreviousRecord,
    NextRecord,
    LastRecord,
    SortAscending,
    SortDescending,
    Group,
    Ungroup,
    ExportCsv,
    AddToPhonebook,

    NextDocument,
    PreviousDocument,
    UserManual,

    /// No command: a line between the items of a menu or toolbar.
    Separator,
};

/// An item of a context menu.
struct MenuItem
{
    Command command;
    /// In place of the command's own text.
    const char* text = nullptr;
};

} // namespace velmora::desk
