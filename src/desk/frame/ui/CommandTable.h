#pragma once

#include "desk/frame/ui/Command.h"

#include <span>

namespace velmora::desk {

class CMainFrame;

/// The access functions that commands need.
enum class CommandAccess
{
    Free = 0,
    Parameters = 110,
    SmdrImport = 120,
    ClearCalls = 130,
    OperationsJournal = 140,
    BillImport = 160,
    CopyOperator = 170,
    Import = 180,
    Export = 190,
    SetupWizard = 200,
    CloseBills = 210,
};

struct CommandInfo
{
    Command id;
    const char* text = "";
    const char* icon = nullptr;
    const char* shortcut = "";
    /// For the status bar.
    const char* tip = "";
    /// Null for a command that the active document enables and runs.
    void (*run)(CMainFrame&) = nullptr;
    CommandAccess access = CommandAccess::Free;
    /// Null for a command that is always in its menu.
    bool (*isShown)(const CMainFrame&) = nullptr;
    /// Null for a command without a check mark.
    bool (*isChecked)(const CMainFrame&) = nullptr;
    /// In place of `text` while no document is open.
    const char* textWithoutDocument = nullptr;
};

/// Commands that stand together in a menu, between separators.
struct CommandGroup
{
    /// Titles from the menu bar down, joined by "/"; empty for commands that are in no menu.
    const char* menu;
    std::initializer_list<CommandInfo> commands;
};

/// Every command of the desktop, in the order of the menus.
std::span<const CommandGroup> CommandTable();
std::span<const Command> ToolbarCommands();

} // namespace velmora::desk
