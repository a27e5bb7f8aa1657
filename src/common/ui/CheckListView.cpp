#include "common/ui/CheckListView.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"

#include <QInputEvent>

namespace velmora {

CCheckListView::CCheckListView(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(ExtendedSelection);
}

void CCheckListView::Fill(const QString& sql, Qt::CheckState state)
{
    TryCommand(this, [&] {
        for (const DbRecordset& row : DbGetConnection().OpenRecordset(sql))
            AddRow(row.GetInt("Id"), row.GetString("Name"), state);
    });
}

void CCheckListView::AddRow(int id, const QString& name, Qt::CheckState state)
{
    auto* row = new QListWidgetItem(name, this);
    row->setData(Qt::UserRole, id);
    row->setCheckState(state);
}

int CCheckListView::IdOf(const QListWidgetItem& row)
{
    return row.data(Qt::UserRole).toInt();
}

QList<QListWidgetItem*> CCheckListView::CheckedRows() const
{
    QList<QListWidgetItem*> rows;
    for (int index = 0; index < count(); ++index)
    {
        if (item(index)->checkState() == Qt::Checked)
            rows << item(index);
    }
    return rows;
}

QList<int> CCheckListView::CheckedIds() const
{
    QList<int> ids;
    for (const QListWidgetItem* row : CheckedRows())
        ids << IdOf(*row);
    return ids;
}

QStringList CCheckListView::CheckedNames() const
{
    QStringList names;
    for (const QListWidgetItem* row : CheckedRows())
        names << row->text();
    return names;
}

void CCheckListView::SetCheckedIds(const QList<int>& ids)
{
    for (int index = 0; index < count(); ++index)
        item(index)->setCheckState(ids.contains(IdOf(*item(index))) ? Qt::Checked : Qt::Unchecked);
}

// Both a click on a check box and the space bar arrive here.
bool CCheckListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const QListWidgetItem* row = itemFromIndex(index);
    if (!row || !event || !event->isInputEvent())
        return QListWidget::edit(index, trigger, event);

    const Qt::CheckState before = row->checkState();
    const bool handled = QListWidget::edit(index, trigger, event);
    const bool alone = static_cast<QInputEvent*>(event)->modifiers().testFlag(Qt::ControlModifier);
    if (row->checkState() != before && row->isSelected() && !alone)
    {
        for (QListWidgetItem* selected : selectedItems())
            selected->setCheckState(row->checkState());
    }
    return handled;
}

} // namespace velmora
