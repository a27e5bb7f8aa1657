#include "vlmtable/ui/RecordView.h"

#include "common/Text.h"
#include "common/ui/WaitCursor.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/ui/GridDelegate.h"
#include "vlmtable/ui/GridHeader.h"
#include "vlmtable/ui/GridModel.h"
#include "vlmtable/ui/GuardedSelection.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace velmora::grid {

constexpr int RowPadding = 6;
constexpr int NarrowestRowHeader = 30;

RecordView::RecordView(QWidget* parent)
    : QTableView(parent)
    , m_header(new GridHeader(this))
{
    setHorizontalHeader(m_header);
    setHorizontalScrollMode(ScrollPerPixel);
    // Not on a click in the current cell: the view would drop what is typed while it waits for a second click.
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    verticalHeader()->setMinimumWidth(NarrowestRowHeader);
    verticalHeader()->setMinimumSectionSize(fontMetrics().height());
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + RowPadding);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);

    // The table's own answer to a click on a title takes the cursor to another record.
    disconnect(m_header, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(m_header, &QHeaderView::sectionEntered, this, nullptr);
    connect(m_header, &QHeaderView::sectionPressed, this, &RecordView::SelectColumn);
}

void RecordView::ShowRecords(GridModel* records, const TemplateCatalog& templates)
{
    const std::unique_ptr<QAbstractItemModel> previous(model());
    m_records = records;
    m_delegate = new GridDelegate(records->Source(), templates, records);
    setModel(records);
    setItemDelegate(m_delegate);
    setSelectionModel(new GuardedSelection(records, [this](const QModelIndex& cell) { return MayMoveTo(cell); }));
    // A header that knows the selection asks about every selected cell each time it is painted.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        header->setSelectionModel(new QItemSelectionModel(records, records));
}

int RecordView::CurrentRecordId() const
{
    const auto column = m_records ? m_records->Source().FindTitle("Id") : std::nullopt;
    if (!column || !m_records->Source().HasCurrentRecord())
        return NoRecordId;
    return ParseInt(FormatValue(m_records->Source().GetValue(m_records->Source().CurrentRow(), *column)));
}

bool RecordView::MoveTo(int row, int column)
{
    const QModelIndex cell = model()->index(row, column);
    if (cell.isValid())
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    return cell.isValid() && currentIndex() == cell;
}

bool RecordView::HasChanges() const
{
    return m_records && (Editor() || m_records->HasChanges());
}

bool RecordView::SetTexts(const std::vector<std::pair<int, QString>>& textByColumn)
{
    m_errors.Forget();
    return CommitEditor() && m_errors.Attempt("OnFlushCellValue", [&] {
        std::vector<std::pair<int, DbValue>> values;
        values.reserve(textByColumn.size());
        for (const auto& [column, text] : textByColumn)
            values.emplace_back(column, ParseCell(m_records->Source().GetField(column), text));
        for (const auto& [column, value] : values)
            m_records->SetValue(column, value);
    });
}

bool RecordView::PostChanges()
{
    if (!HasChanges())
        return true;
    if (!CommitEditor())
        return false;
    if (m_records->IsAdding())
        m_errors.Forget();
    if (!m_errors.Attempt("OnFlushRecord", [this] { m_records->PostChanges(); }))
        return false;
    viewport()->update();
    ReportCurrentRecord();
    return true;
}

bool RecordView::CancelChanges()
{
    if (!HasChanges())
        return false;
    if (Editor())
        QTableView::closeEditor(Editor(), QAbstractItemDelegate::NoHint);
    m_records->CancelChanges();
    return true;
}

std::vector<int> RecordView::SelectedRows() const
{
    std::vector<bool> selected(model()->rowCount());
    for (const QItemSelectionRange& range : selectionModel()->selection())
        std::fill_n(selected.begin() + range.top(), range.height(), true);

    std::vector<int> rows;
    for (int row = 0; row < std::ssize(selected); ++row)
    {
        if (selected[row])
            rows.push_back(row);
    }
    if (rows.empty() && currentIndex().isValid())
        rows.push_back(currentIndex().row());
    return rows;
}

std::vector<int> RecordView::SelectedColumns() const
{
    const QItemSelection selection = selectionModel()->selection();
    std::vector<int> columns = m_header->ShownColumns();
    std::erase_if(columns, [&](int column) {
        const auto covers = [column](const auto& range) { return range.left() <= column && column <= range.right(); };
        return selection.isEmpty() ? column != currentIndex().column() : std::ranges::none_of(selection, covers);
    });
    return columns;
}

void RecordView::selectAll()
{
    QTableView::selectAll();
    m_columnsSelected = true;
}

bool RecordView::Rebuild(const char* operation, Cursor cursor, const std::function<void()>& change)
{
    const CGridDataSource& source = m_records->Source();
    const bool keepsRecord = cursor == Cursor::OnSameRecord;
    const int oldRow = currentIndex().row();
    const int oldColumn = currentIndex().column();
    const int oldScroll = verticalScrollBar()->value();
    const auto oldId = source.HasCurrentRecord() ? std::optional(source.GetValue(oldRow, 0)) : std::nullopt;
    const quint64 oldReadCount = source.RowsReadCount();

    const auto rebuild = [&] {
        const WaitCursor wait;
        m_records->Rebuild(change);
    };
    const bool done = m_errors.Attempt(operation, rebuild, QMessageBox::Critical);

    int row = 0;
    if (!keepsRecord)
        m_reportedId.reset();
    else if (const auto found = oldId ? source.FindRecord(*oldId) : std::nullopt)
        row = *found;
    else
        row = std::max(0, std::min(oldRow, source.GetRecordCount() - 1));

    const std::vector<int> shown = m_header->ShownColumns();
    if (!shown.empty())
    {
        setAutoScroll(false);
        MoveTo(row, std::ranges::count(shown, oldColumn) > 0 ? oldColumn : shown.front());
        setAutoScroll(true);
    }
    updateGeometries();
    verticalScrollBar()->setValue(keepsRecord ? oldScroll : 0);
    ReportCurrentRecord();
    if (m_host && source.RowsReadCount() != oldReadCount)
        m_host->OnRowsRead();
    return done;
}

bool RecordView::edit(const QModelIndex& cell, EditTrigger trigger, QEvent* event)
{
    if (!m_records || !cell.isValid() || cell != currentIndex() || !m_records->IsEditable(cell.column()))
        return false;
    if (m_records->Source().GetField(cell.column()).control == CellControl::CheckBox)
        return ToggleCheckBox(cell, event);
    return QTableView::edit(cell, trigger, event);
}

// An editor is read when it closes, since a refusal must find it closed: the message box takes its focus.
void RecordView::commitData(QWidget*) {}

void RecordView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor != Editor())
        return;
    if (hint == QAbstractItemDelegate::RevertModelCache)
        return QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (!CommitEditor())
        return;
    if (hint == QAbstractItemDelegate::EditNextItem)
        Step(MoveNext);
    else if (hint == QAbstractItemDelegate::EditPreviousItem)
        Step(MovePrevious);
}

void RecordView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!m_records)
        return;

    m_records->SetCursor(current);
    viewport()->update();
    if (current.row() != previous.row() && CurrentRecordId() == NoRecordId)
        m_reportedId.reset();
    ReportCurrentRecord();
}

void RecordView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    m_columnsSelected = false;
    QTableView::selectionChanged(selected, deselected);
}

void RecordView::keyPressEvent(QKeyEvent* event)
{
    // A key that the editor passes on ends the edit first: a new record makes room below itself only then.
    const bool leavesRow = QList{Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}.contains(event->key());
    if (leavesRow && !CommitEditor())
        return;

    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape && CancelChanges())
        return;
    if (!isEnter)
        QTableView::keyPressEvent(event);
    else if (!edit(currentIndex(), EditKeyPressed, nullptr))
        Step(MoveNext);
}

bool RecordView::MayMoveTo(const QModelIndex& cell)
{
    if (!CommitEditor())
        return false;
    if (!currentIndex().isValid() || cell.row() == currentIndex().row())
        return true;
    if (!PostChanges())
        return false;
    if (m_host)
        m_host->OnLeaveRecord(CurrentRecordId());
    return true;
}

bool RecordView::CommitEditor()
{
    QWidget* editor = Editor();
    if (!editor)
        return true;

    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_errors.Forget();
    return m_errors.Attempt("OnFlushCellValue", [&] {
        if (const auto value = m_delegate->EditedValue(*editor, currentIndex()))
            m_records->SetValue(currentIndex().column(), *value);
    });
}

bool RecordView::ToggleCheckBox(const QModelIndex& cell, const QEvent* event)
{
    const QEvent::Type type = event ? event->type() : QEvent::None;
    const auto* mouse = type == QEvent::MouseButtonRelease ? static_cast<const QMouseEvent*>(event) : nullptr;
    const bool clicked = mouse && mouse->button() == Qt::LeftButton &&
                         GridDelegate::CheckBoxRect(*this, visualRect(cell)).contains(mouse->position().toPoint());
    const bool spaced = type == QEvent::KeyPress && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space;
    if (clicked || spaced)
        m_records->SetValue(cell.column(), cell.data(Qt::CheckStateRole).toInt() != Qt::Checked);
    return clicked || spaced;
}

void RecordView::Step(CursorAction action)
{
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    MoveTo(next.row(), next.column());
}

void RecordView::SelectColumn(int column)
{
    setAutoScroll(false);
    const bool moved = MoveTo(currentIndex().row(), column);
    setAutoScroll(true);
    if (!moved)
        return;
    selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Columns);
    m_columnsSelected = true;
}

void RecordView::ReportCurrentRecord()
{
    const int id = CurrentRecordId();
    if (std::exchange(m_reportedId, id) != id && m_host)
        m_host->OnCurrentRecordChanged(id);
}

} // namespace velmora::grid
