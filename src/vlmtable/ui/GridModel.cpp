#include "vlmtable/ui/GridModel.h"

#include "vlmtable/GridHost.h"
#include "vlmtable/data/CellText.h"
#include "vlmtable/data/GridQuerySource.h"
#include "vlmtable/data/GridTableSource.h"
#include "vlmtable/ui/RuleColors.h"

#include <QFont>
#include <QScopeGuard>

namespace velmora::grid {
namespace {

constexpr QColor ReadOnlyBack(200, 200, 200);
constexpr QColor CurrentRowBack(196, 223, 155);
constexpr QColor EmptyRowText(128, 128, 128);

Qt::Alignment AlignmentOf(const CGridField& field)
{
    if (field.centered)
        return Qt::AlignCenter;
    return Qt::AlignVCenter | (field.IsNumeric() && !field.HasLookup() ? Qt::AlignRight : Qt::AlignLeft);
}

QFont ItalicFont()
{
    QFont font;
    font.setItalic(true);
    return font;
}

} // namespace

GridModel::GridModel(DbConnection& db, CGridTableDef definition, QObject* parent)
    : QAbstractTableModel(parent)
{
    if (definition.readOnly)
    {
        m_source = std::make_shared<CGridQuerySource>(db, std::move(definition));
        return;
    }
    const auto table = std::make_shared<CGridTableSource>(db, std::move(definition));
    m_source = table;
    m_table = table.get();
}

void GridModel::SetCursor(const QModelIndex& cell)
{
    m_source->SetCurrentRow(cell.row());
    m_currentColumn = cell.column();
}

void GridModel::Rebuild(const std::function<void()>& change)
{
    beginResetModel();
    const QScopeGuard finish([this] { endResetModel(); });
    SetCursor({});
    change();
}

void GridModel::ForgetRecords(const std::set<qint64>& ids)
{
    m_table->DeleteRecords(ids);
}

bool GridModel::HasChanges() const
{
    return m_table && m_table->HasChanges();
}

bool GridModel::IsAdding() const
{
    return m_table && m_table->IsAdding();
}

void GridModel::SetValue(int column, const DbValue& value)
{
    const bool beginsRecord = IsEmptyRow(m_source->CurrentRow());
    if (beginsRecord)
        beginInsertRows({}, rowCount(), rowCount());
    m_table->SetValue(column, value);
    if (beginsRecord)
        endInsertRows();
    CurrentRowChanged();
}

void GridModel::PostChanges()
{
    if (!HasChanges())
        return;
    try
    {
        m_table->Update();
    }
    catch (...)
    {
        if (IsAdding())
            CancelChanges();
        throw;
    }
    CurrentRowChanged();
}

void GridModel::CancelChanges()
{
    // The new record's row becomes the empty one, so that the cursor stays where it is.
    const bool endsRecord = IsAdding();
    if (endsRecord)
        beginRemoveRows({}, rowCount() - 1, rowCount() - 1);
    m_table->CancelChanges();
    if (endsRecord)
        endRemoveRows();
    CurrentRowChanged();
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source->GetRecordCount() + (IsAdding() ? 1 : 0) + (CanAppend() ? 1 : 0);
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_source->GetFieldCount();
}

QVariant GridModel::data(const QModelIndex& cell, int role) const
{
    const CGridField& field = m_source->GetField(cell.column());
    switch (role)
    {
    case Qt::DisplayRole:
        return Text(cell);
    case Qt::CheckStateRole:
        if (field.control != CellControl::CheckBox)
            return {};
        return AsNumber(m_source->GetValue(cell.row(), cell.column())).value_or(0) != 0 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return AlignmentOf(field).toInt();
    case Qt::BackgroundRole:
        return Background(cell);
    case Qt::ForegroundRole:
        return Foreground(cell);
    case Qt::FontRole:
        return IsEmptyRow(cell.row()) ? QVariant(ItalicFont()) : QVariant();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal)
    {
        const bool wantsTitle = role == Qt::DisplayRole || role == Qt::ToolTipRole;
        return wantsTitle && section < columnCount() ? m_source->GetField(section).displayName : QVariant();
    }
    if (role == Qt::TextAlignmentRole)
        return Qt::AlignCenter;
    if (role == Qt::DisplayRole)
        return IsEmptyRow(section) ? "*" : QString::number(section + 1);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& cell) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(cell);
    return result.setFlag(Qt::ItemIsEditable, cell.isValid() && IsEditable(cell.column()));
}

QVariant GridModel::Text(const QModelIndex& cell) const
{
    const bool isMissingId = cell.column() == 0 && cell.row() >= m_source->GetRecordCount() &&
                             m_source->GetValue(cell.row(), 0) == DbValue(NoRecordId);
    return isMissingId ? QString() : m_source->GetText(cell.row(), cell.column());
}

QVariant GridModel::Background(const QModelIndex& cell) const
{
    if (cell.row() == m_source->CurrentRow() && cell.column() != m_currentColumn)
        return CurrentRowBack;
    if (const auto color = m_rules.ColorsOf(*m_source, cell.row(), cell.column()).back;
        color && !IsEmptyRow(cell.row()))
        return ToQColor(*color);
    return m_source->GetField(cell.column()).readOnly ? QVariant(ReadOnlyBack) : QVariant();
}

QVariant GridModel::Foreground(const QModelIndex& cell) const
{
    if (IsEmptyRow(cell.row()))
        return EmptyRowText;
    const auto color = m_rules.ColorsOf(*m_source, cell.row(), cell.column()).text;
    return color ? QVariant(ToQColor(*color)) : QVariant();
}

void GridModel::CurrentRowChanged()
{
    const int row = m_source->CurrentRow();
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

} // namespace velmora::grid
