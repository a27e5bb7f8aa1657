#pragma once

#include "custom/PluginApi.h"

#include <optional>

namespace velmora {

/// A host's side of the customer plug-in. Without a plug-in, or without the function asked for, nothing happens and
/// nothing is said. A copyable value; the library stays loaded until the process ends.
class CustomPlugin
{
public:
    enum class FilterPage
    {
        CtiDesk,
        PhoneJournal,
    };

    /// No plug-in.
    CustomPlugin() = default;
    /// The file in "Custom" beside the programs that the `config` value `CustomDllName` names. `db` must outlive the
    /// plug-in's windows. Throws DbException.
    explicit CustomPlugin(DbConnection& db);

    /// Puts the page into `parent`: into its layout when it has one. False when the plug-in has no such page.
    bool CreateFilterPage(FilterPage page, QWidget& parent) const;
    /// What the page holds now; none without a page.
    FilterConditionList GetFilterValues(FilterPage page) const;

    bool TakesCallNotes() const;
    /// Shows the plug-in's dialog; nothing when it was cancelled.
    std::optional<FilterConditionList> TakeCallNote(const phone::CCtiCall& call) const;

private:
    DbConnection* m_db = nullptr;
    QString m_path;
};

} // namespace velmora
