#pragma once

#include <QStatusBar>

#include <optional>

class QLabel;

namespace velmora::desk {

class CCallQuery;

/// The status bar with the count, the duration and the cost of all the calls that the filter selects.
class TotalsBar : public QStatusBar
{
    Q_OBJECT

public:
    TotalsBar(bool showsCost, QWidget* parent);

    /// With `maxRowCount` it also warns when an ungrouped list is cut there. A failure is shown, and leaves the panes
    /// empty.
    void Update(const CCallQuery& query, std::optional<int> maxRowCount);

private:
    QLabel* AddPane(const char* name, const QString& widestText);

    QLabel* m_count;
    QLabel* m_duration;
    QLabel* m_cost;
};

} // namespace velmora::desk
