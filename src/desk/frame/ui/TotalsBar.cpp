#include "desk/frame/ui/TotalsBar.h"

#include "common/Format.h"
#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "desk/query/CallQuery.h"

#include <QLabel>

#include <cmath>

namespace velmora::desk {

namespace {

/// The cost of the calls as the window shows it: when grouped, what the groups' rows add up to as they are shown.
double TotalCost(const CCallQuery& query, const DbRecordset& totals)
{
    const QString field = query.Catalogue().GroupedTotalCostField();
    if (!query.IsGrouped() || field.isEmpty())
        return totals.GetDoubleOrZero("TotalCost");
    // The groups' rows show their sums rounded, and the total is what those add up to, in kopecks.
    qint64 kopecks = 0;
    for (const DbRecordset& group : DbGetConnection().OpenRecordset(query.GetSelectSql(), {}, DbFetch::Stream))
        kopecks += std::llround(RoundDecimal(group.GetDoubleOrZero(field), 2) * 100);
    return static_cast<double>(kopecks) / 100;
}

} // namespace

TotalsBar::TotalsBar(bool showsCost, QWidget* parent)
    : QStatusBar(parent)
    , m_count(AddPane("totalCount", "Кол-во: 0000000"))
    , m_duration(AddPane("totalDuration", "Время: 0000:00:00"))
    , m_cost(AddPane("totalCost", "Стоимость: 000000:00"))
{
    addWidget(new QLabel("Ready"));
    m_cost->setVisible(showsCost);
}

void TotalsBar::Update(const CCallQuery& query, std::optional<int> maxRowCount)
{
    // Until they are read, the totals of other rows would stand beside the rows shown.
    for (QLabel* pane : {m_count, m_duration, m_cost})
        pane->clear();
    qint64 count = 0;
    TryCommand(window(), [&] {
        const WaitCursor wait;
        const DbRecordset totals = DbGetConnection().OpenRecordset(query.GetTotalsSql());
        count = totals.GetInt64("TotalCount");
        const seconds duration(std::max<qint64>(totals.GetInt64("TotalDuration"), 0));
        m_count->setText(QString("Кол-во: %1").arg(count));
        m_duration->setText("Время: " + FormatDuration(duration));
        m_cost->setText("Сумма: " + FormatCost(TotalCost(query, totals)));
    });

    if (maxRowCount && *maxRowCount > 0 && count > *maxRowCount && !query.IsGrouped())
    {
        ShowMessage(window(),
                    QString("Результирующий набор записей содержит слишком много строк. Будут показаны только "
                            "первые %1. Ограничьте условия отбора с помощью фильтра.")
                        .arg(*maxRowCount));
    }
}

QLabel* TotalsBar::AddPane(const char* name, const QString& widestText)
{
    auto* pane = new QLabel(widestText);
    pane->setObjectName(name);
    pane->setMinimumWidth(pane->sizeHint().width());
    pane->clear();
    addPermanentWidget(pane);
    return pane;
}

} // namespace velmora::desk
