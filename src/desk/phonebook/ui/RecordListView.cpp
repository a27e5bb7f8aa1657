#include "desk/phonebook/ui/RecordListView.h"

#include "common/app/AppEnvironment.h"
#include "common/ui/ColumnLayout.h"

#include <QHeaderView>

#include <algorithm>

namespace velmora::phonebook {

RecordListView::RecordListView(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAlternatingRowColors(true);
    setAllColumnsShowFocus(true);
}

void RecordListView::SetColumns(CAppEnvironment& environment, const QString& layoutKey,
                                std::initializer_list<Column> columns)
{
    setColumnCount(static_cast<int>(columns.size()));
    for (int index = 0; const Column& column : columns)
    {
        headerItem()->setText(index, column.heading);
        setColumnWidth(index, std::max(column.width, header()->sectionSizeHint(index)));
        ++index;
    }
    header()->setFirstSectionMovable(true);
    RestoreColumnLayout(*header(), environment.GetMiscParam(layoutKey));

    const auto save = [this, &environment, layoutKey] {
        environment.SetMiscParam(layoutKey, SaveColumnLayout(*header()));
    };
    connect(header(), &QHeaderView::sectionResized, this, save);
    connect(header(), &QHeaderView::sectionMoved, this, save);
}

QTreeWidgetItem* RecordListView::AddRow(int id, const QStringList& texts)
{
    auto* row = new QTreeWidgetItem(this, texts);
    row->setData(0, Qt::UserRole, id);
    return row;
}

QTreeWidgetItem* RecordListView::SelectedRow() const
{
    return selectedItems().value(0);
}

int RecordListView::SelectedId() const
{
    const QTreeWidgetItem* row = SelectedRow();
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

void RecordListView::SetSelectedTexts(const QStringList& texts)
{
    if (QTreeWidgetItem* row = SelectedRow())
    {
        for (int column = 0; column < texts.size(); ++column)
            row->setText(column, texts[column]);
    }
}

void RecordListView::SelectFirstRow()
{
    setCurrentItem(topLevelItem(0));
}

} // namespace velmora::phonebook
