#pragma once

#include <QString>

#include <vector>

namespace velmora::grid {

struct CGridField;

struct ColumnPlace
{
    QString fieldName;
    int width = 0;
    bool hidden = false;

    bool operator==(const ColumnPlace&) const = default;
};

/// A grid's columns from left to right: its "grd" file.
using GridLayout = std::vector<ColumnPlace>;

/// Empty for a missing or damaged file.
GridLayout LoadLayout(const QString& path);
/// Throws.
void SaveLayout(const GridLayout& layout, const QString& path);

/// A place for each of the fields: first those that `saved` knows, as it has them, then the others as `md_field` has
/// them. What `md_field` hides stays hidden.
GridLayout FitLayout(const GridLayout& saved, const std::vector<CGridField>& fields);

} // namespace velmora::grid
