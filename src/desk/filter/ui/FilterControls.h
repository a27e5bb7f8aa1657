#pragma once

#include "common/ui/DbComboBox.h"
#include "common/ui/WaitCursor.h"
#include "desk/query/CallQuery.h"

#include <QCheckBox>

// What the filter pane and the pages of the filter dialog share.
namespace velmora::desk {

template <typename T>
T IfTicked(const QCheckBox* box, T value)
{
    return box->isChecked() ? value : T{};
}

/// An empty list gives an id that no call has.
inline Choice ChoiceOf(const DbComboBox* list)
{
    return {list->currentIndex() < 0 ? -1 : list->CurrentId(), list->currentText()};
}

/// The listeners run their statements before this returns.
inline void PublishFilter(CCallQuery& query)
{
    const WaitCursor wait;
    query.NotifyListeners();
}

} // namespace velmora::desk
