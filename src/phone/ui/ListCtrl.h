#pragma once

#include "phone/ui/ListModel.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace velmora::phone {

/// Shows shared objects, calls or lines, as the rows of a table view.
template <typename T>
class ListCtrl final : public ListModel
{
public:
    using Row = std::shared_ptr<T>;

    struct Column
    {
        QString title;
        int width;
        std::function<QString(const T&)> text;
    };

    ListCtrl(QTableView& view, CAppEnvironment& environment, const QString& layoutKey, std::vector<Column> columns,
             std::function<RowStyle(const T&)> style)
        : ListModel(view, environment, layoutKey, HeadingsOf(columns))
        , m_columns(std::move(columns))
        , m_style(std::move(style))
    {}

    const std::vector<Row>& Rows() const { return m_rows; }

    /// Null when no row is selected.
    Row Selected() const
    {
        const std::vector<int> rows = SelectedRows();
        return rows.empty() ? nullptr : m_rows[rows.front()];
    }

    std::vector<Row> AllSelected() const
    {
        std::vector<Row> selected;
        for (const int row : SelectedRows())
            selected.push_back(m_rows[row]);
        return selected;
    }

    void SetRows(std::vector<Row> rows)
    {
        ResetRows(rows.size(), [&] { m_rows = std::move(rows); });
    }

    void Prepend(const Row& row)
    {
        InsertRow(0, [&] { m_rows.insert(m_rows.begin(), row); });
    }

    /// Comes to show exactly these, touching only the rows that differ; a new one goes to the top.
    void Follow(const std::vector<Row>& wanted)
    {
        std::set<Row> missing(wanted.begin(), wanted.end());
        for (int row = rowCount() - 1; row >= 0; --row)
        {
            if (!missing.erase(m_rows[row]))
                RemoveRow(row, [&] { m_rows.erase(m_rows.begin() + row); });
        }
        Refresh();
        for (const Row& row : wanted)
        {
            if (missing.contains(row))
                Prepend(row);
        }
    }

private:
    static std::vector<Heading> HeadingsOf(const std::vector<Column>& columns)
    {
        std::vector<Heading> headings;
        headings.reserve(columns.size());
        for (const Column& column : columns)
            headings.push_back({column.title, column.width});
        return headings;
    }

    RowLook LookOf(int row) const override
    {
        RowLook look{.style = m_style(*m_rows[row])};
        look.texts.reserve(std::ssize(m_columns));
        for (const Column& column : m_columns)
            look.texts << column.text(*m_rows[row]);
        return look;
    }

    std::vector<Column> m_columns;
    std::function<RowStyle(const T&)> m_style;
    std::vector<Row> m_rows;
};

} // namespace velmora::phone
