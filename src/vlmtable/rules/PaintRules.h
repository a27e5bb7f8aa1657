#pragma once

#include "vlmtable/rules/GridPaintRule.h"

#include <vector>

namespace velmora::grid {

class CGridDataSource;

struct CellColors
{
    std::optional<RuleColor> text;
    std::optional<RuleColor> back;

    bool operator==(const CellColors&) const = default;
};

/// A grid's colour rules in their order: its "gpr" file. Later rules override earlier ones.
class PaintRules
{
public:
    /// Empty for a missing or damaged file.
    static PaintRules Load(const QString& path);
    /// Throws.
    void Save(const QString& path) const;

    const std::vector<CGridPaintRule>& Items() const { return m_rules; }
    /// As the last one. A rule that reads like one of the list is dropped.
    void Add(CGridPaintRule rule);
    void Replace(int index, CGridPaintRule rule);
    void Remove(int index);
    /// Exchanges the places of two rules.
    void Swap(int first, int second);

    /// A rule on a column that the source lacks is passed over.
    CellColors ColorsOf(const CGridDataSource& source, int row, int column) const;

private:
    /// The column of each rule's field in the source, found once for every cell that is painted.
    struct FieldColumns
    {
        const CGridDataSource* source = nullptr;
        quint64 generation = 0;
        std::vector<std::optional<int>> columns;
    };

    const std::vector<std::optional<int>>& ColumnsIn(const CGridDataSource& source) const;

    std::vector<CGridPaintRule> m_rules;
    mutable FieldColumns m_fieldColumns;
};

} // namespace velmora::grid
