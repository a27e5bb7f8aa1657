#pragma once

#include "desk/filter/ui/FilterPage.h"
#include "desk/query/SavedFilters.h"

class QTreeWidgetItem;

namespace velmora {
class CPeriodDialog;
class VLMProfile;
class VLMUser;
} // namespace velmora

namespace velmora::desk {

namespace Ui {
class FilterPane;
}
class CFilterDialog;

/// The quick filter, the way to the filter dialog, and the saved filters.
///
/// Constructing it gives the query the filter of the last run and fixes the user's restrictions, without notifying: so
/// make it before anything runs the query. Each applied filter goes into the profile, which the program saves.
class CFilterPane : public QWidget
{
    Q_OBJECT

public:
    CFilterPane(CCallQuery& query, VLMProfile& profile, const VLMUser& user, int appId, FilterPageFactory makePages,
                QWidget* parent = nullptr);
    ~CFilterPane() override;

private:
    void RestrictTo(const VLMUser& user);
    void FillLists();
    void ConnectControls();
    void FillDepartments();
    void FillAbonents();
    void ShowQuery();
    void OnQueryChanged();

    void Apply();
    void OnPeriodChanged();
    void OnShowFilterDialog();
    void OnClear();

    void LoadSavedFilters(QTreeWidgetItem* branch);
    int SelectedFilterId() const;
    void OnLoadFilter();
    void OnSaveFilter();
    void OnDeleteFilter();

    std::unique_ptr<Ui::FilterPane> m_ui;
    CCallQuery& m_query;
    VLMProfile& m_profile;
    SavedFilters m_savedFilters;
    FilterPageFactory m_makePages;
    CFilterDialog* m_filterDialog = nullptr;
    CPeriodDialog* m_periodDialog = nullptr;
};

} // namespace velmora::desk
