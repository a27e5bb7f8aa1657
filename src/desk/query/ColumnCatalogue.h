#pragma once

#include <QString>

#include <vector>

namespace velmora::desk {

/// The columns of a call table's grid, each of which the calls can be grouped by.
class CColumnCatalogue
{
public:
    struct Column
    {
        QString expression;
        QString alias;
        /// Groups of a text are ordered ignoring case.
        bool isText = false;
    };

    /// Empty for anything but "pbx_call", "mobile_call" and "cti_call".
    explicit CColumnCatalogue(const QString& table);

    void AddColumn(Column column) { m_columns.push_back(std::move(column)); }
    const std::vector<Column>& Columns() const { return m_columns; }
    /// Null when there is no such alias. Case is ignored, since PostgreSQL does not keep it.
    const Column* Find(const QString& alias) const;

    QString GetSelectList() const;
    /// The column, `Count`, and `Sum_X`, `Avg_X`, `Min_X` and `Max_X` for each amount X of the table:
    /// `Cost`, `VatAmount`, `CostWithVat`, `Duration` and `Ring` of "pbx_call"; `Cost`, `Cost2` and `Duration` of
    /// "mobile_call"; `Duration` and `Ring` of "cti_call". Money is aggregated from its calls' figures in kopecks, as
    /// their rows show them, and a call's own `CostWithVat` is its cost plus its VAT so counted.
    QString GetGroupedSelectList(const Column& group) const;
    /// `TotalCount`, `TotalCost` (with VAT) and `TotalDuration`. The cost adds up the calls' figures as the groups'
    /// sums do, so it is the same whether the calls are grouped or not.
    QString GetTotalsSelectList() const;

private:
    QString m_table;
    std::vector<Column> m_columns;
};

} // namespace velmora::desk
