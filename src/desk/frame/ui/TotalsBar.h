#pragma once

#include <QStatusBar>

class QLabel;

namespace velmora::desk {

class CCallQuery;

/// The status bar with the count, the duration and the cost of all the calls that the filter selects.
class TotalsBar : public QStatusBar
{
    Q_OBJECT

public:
    TotalsBar(bool showsCost, QWidget* parent);

    /// Also warns when an ungrouped list is cut at `maxRowCount`. A failure is shown, and leaves the old totals.
    void Update(const CCallQuery& query, int maxRowCount);

private:
    QLabel* AddPane(const char* name, const QString& widestText);

    QLabel* m_count;
    QLabel* m_duration;
    QLabel* m_cost;
};

} // namespace velmora::desk
