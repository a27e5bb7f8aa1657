#include "desk/frame/ui/TotalsBar.h"

#include "common/Format.h"
#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "desk/query/CallQuery.h"

#include <QLabel>

namespace velmora::desk {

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
        m_cost->setText("Сумма: " + FormatCost(totals.GetDoubleOrZero("TotalCost")));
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
