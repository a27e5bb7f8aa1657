#include "phone/ui/ListModel.h"

#include "common/app/AppEnvironment.h"
#include "common/ui/ColumnLayout.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

namespace velmora::phone {
namespace {

/// Default column widths are meant for a font whose digits are this wide, and grow with a wider one.
constexpr int NominalDigitWidth = 7;

} // namespace

ListModel::ListModel(QTableView& view, CAppEnvironment& environment, QString layoutKey, std::vector<Heading> headings)
    : m_view(view)
    , m_environment(environment)
    , m_layoutKey(std::move(layoutKey))
    , m_headings(std::move(headings))
{
    view.setModel(this);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.setTabKeyNavigation(false);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setMinimumSectionSize(0);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);

    QHeaderView& header = *view.horizontalHeader();
    header.setSectionsMovable(true);
    header.setHighlightSections(false);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int digitWidth = view.fontMetrics().horizontalAdvance('0');
    for (int column = 0; const Heading& heading : m_headings)
    {
        header.resizeSection(column,
                             std::max(heading.width * digitWidth / NominalDigitWidth, header.sectionSizeHint(column)));
        ++column;
    }
    RestoreColumnLayout(header, m_environment.GetMiscParam(m_layoutKey));
}

ListModel::~ListModel()
{
    m_environment.SetMiscParam(m_layoutKey, SaveColumnLayout(*m_view.horizontalHeader()));
}

void ListModel::Refresh()
{
    const int top = m_view.rowAt(0);
    const int bottom = top + m_view.viewport()->height() / m_view.verticalHeader()->defaultSectionSize() + 1;
    for (int row = 0; row < std::ssize(m_looks); ++row)
    {
        std::optional<RowLook>& seen = m_looks[row];
        if (row < top || row > bottom)
            seen.reset();
        if (!seen)
            continue;
        if (RowLook look = LookOf(row); look != *seen)
        {
            seen = std::move(look);
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    }
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_looks.size());
}

int ListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    std::optional<RowLook>& look = m_looks[index.row()];
    if (!look)
        look = LookOf(index.row());

    const RowStyle& style = look->style;
    if (role == Qt::DisplayRole)
        return look->texts[index.column()];
    if (role == Qt::DecorationRole && index.column() == 0 && style.icon)
        return *style.icon;
    if (role == Qt::BackgroundRole && style.background.isValid())
        return style.background;
    if (role == Qt::ForegroundRole && style.text.isValid())
        return style.text;
    // Our backgrounds are light, also under a dark theme.
    if (role == Qt::ForegroundRole && style.background.isValid())
        return QColor(Qt::black);
    return {};
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    return orientation == Qt::Horizontal && role == Qt::DisplayRole ? m_headings[section].title : QVariant();
}

std::vector<int> ListModel::SelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& index : m_view.selectionModel()->selectedRows())
        rows.push_back(index.row());
    std::ranges::sort(rows);
    return rows;
}

void ListModel::InsertRow(int row, const std::function<void()>& change)
{
    beginInsertRows({}, row, row);
    change();
    m_looks.emplace(m_looks.begin() + row);
    endInsertRows();
}

void ListModel::RemoveRow(int row, const std::function<void()>& change)
{
    // The view would pass the selection on, and the next command would hit a call that nobody has chosen.
    if (m_view.currentIndex().row() == row)
        m_view.selectionModel()->clear();
    beginRemoveRows({}, row, row);
    change();
    m_looks.erase(m_looks.begin() + row);
    endRemoveRows();
}

void ListModel::ResetRows(std::size_t count, const std::function<void()>& change)
{
    beginResetModel();
    change();
    m_looks.assign(count, std::nullopt);
    endResetModel();
}

} // namespace velmora::phone
