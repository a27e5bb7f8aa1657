#pragma once

#include "custom/CustomPlugin.h"
#include "phone/Journal.h"
#include "phone/ui/CallListCtrl.h"

#include <QWidget>

#include <memory>

namespace velmora::phone {

namespace Ui {
class JournalView;
}
class CallCenter;
class CPeriodFilter;

/// The page "Журнал": the stored calls under a filter. It starts with today's calls of the own extension, and adds
/// those as they end.
class CJournalView : public QWidget
{
    Q_OBJECT

public:
    /// Throws DbException.
    CJournalView(CallCenter& callCenter, QWidget* parent);
    ~CJournalView() override;

    /// Null when no row is selected.
    CallPtr SelectedCall() const { return m_list->Selected(); }
    /// Runs the query that the filter asks for.
    void Refresh();
    /// Shows what a note or a new contact has changed in the calls listed.
    void RefreshRows() { m_list->Refresh(); }

private:
    void SetUpList();
    void SetUpOrganisation();
    void FillDepartments();
    void FillAbonents();
    JournalFilter ReadFilter() const;
    RowStyle StyleOf(const CCtiCall& call) const;
    void OnCallEnded(const CallPtr& call);
    void ShowMenu();

    std::unique_ptr<Ui::JournalView> m_ui;
    CallCenter& m_callCenter;
    Journal m_journal;
    CustomPlugin m_plugin;
    QIcon m_incomingIcon;
    QIcon m_outgoingIcon;
    std::unique_ptr<CPeriodFilter> m_period;
    std::unique_ptr<CallListCtrl> m_list;
};

} // namespace velmora::phone
