#pragma once

#include "phone/ui/CallListCtrl.h"

#include <QTableView>

namespace velmora::phone {

class CallCenter;

/// The page "Call-центр": the calls to the work group that wait for a call back and a note.
class CNotProcessedCallsView : public QTableView
{
    Q_OBJECT

public:
    CNotProcessedCallsView(CallCenter& callCenter, QWidget* parent);

    void Refresh();

private:
    RowStyle StyleOf(const CCtiCall& call) const;
    void ShowMenu();

    CallCenter& m_callCenter;
    CallListCtrl m_list;
};

} // namespace velmora::phone
