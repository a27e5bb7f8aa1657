#pragma once

#include <QString>

#include <vector>

namespace velmora::grid {

/// What the user chose at a grid's last export: its "exp" file.
struct ExportFields
{
    struct Entry
    {
        QString title;
        bool exported = true;
        bool hidden = false;
    };

    QString csvPath;
    std::vector<Entry> entries;

    /// Empty for a missing or damaged file.
    static ExportFields Load(const QString& path);
    /// Throws.
    void Save(const QString& path) const;

    /// Takes these columns in place of its own. Those that were left out stay so, by title; of equal titles the first
    /// goes with the first.
    void ReplaceEntries(std::vector<Entry> columns);
};

} // namespace velmora::grid
