#pragma once

#include "common/app/AppEnvironment.h"
#include "desk/filter/ui/FilterPage.h"
#include "desk/frame/ui/Command.h"
#include "desk/phonebook/Relinking.h"
#include "desk/properties/PropertyText.h"

#include <map>
#include <set>
#include <vector>

namespace velmora::desk {

/// All that tells one desktop program from another.
struct DeskConfig
{
    QString title;
    ProgramFiles files;
    /// Tells its saved filters and reports from those of other programs.
    int appId = 0;
    /// The table of its calls, and the `md_table` name of their grid.
    QString callTable;
    /// The `TreeName`s of the two panes.
    QString refbookTree;
    QString reportTree;
    /// The folder of its report layouts in the program folder, with a slash at the end.
    QString reportFolder;
    /// A file of the program folder.
    QString manual;
    /// The commands that it does not have. Without `SetupWizard` the first start runs no wizard either.
    std::set<Command> omittedCommands;
    /// Keys that its commands have in place of those of the command table.
    std::map<Command, const char*> ownShortcuts;
    /// Whether the status bar sums up the cost.
    bool showsCost = true;
    /// Whether its calls have the columns of `custom_field` too.
    bool showsCustomFields = false;
    phonebook::RelinkProcedures relinking{};
    FilterPageFactory filterPages;
    std::vector<PropertyTab> propertyTabs;
};

/// VLMDesk: the calls that exchanges report.
DeskConfig PbxDeskConfig();

} // namespace velmora::desk
