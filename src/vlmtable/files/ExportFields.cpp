#include "vlmtable/files/ExportFields.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "vlmtable/files/Archive.h"

#include <algorithm>

namespace velmora::grid {

constexpr const char* FormatVersion = "7.09";

ExportFields ExportFields::Load(const QString& path)
{
    try
    {
        ArchiveReader archive(ReadWholeFile(path));
        archive.ReadText(); // Every version has the same form.
        ExportFields fields{.csvPath = archive.ReadText()};
        for (auto left = archive.Read<quint32>(); left > 0; --left)
            fields.entries.push_back({archive.ReadText(), archive.Read<quint8>() != 0, archive.Read<quint8>() != 0});
        return fields;
    }
    catch (const VLMCommonException&)
    {
        return {};
    }
}

void ExportFields::Save(const QString& path) const
{
    ArchiveWriter archive;
    archive.WriteText(FormatVersion);
    archive.WriteText(csvPath);
    archive.Write<quint32>(entries.size());
    for (const Entry& entry : entries)
    {
        archive.WriteText(entry.title);
        archive.Write<quint8>(entry.exported);
        archive.Write<quint8>(entry.hidden);
    }
    ReplaceFile(path, archive.Bytes());
}

void ExportFields::ReplaceEntries(std::vector<Entry> columns)
{
    for (Entry& column : columns)
    {
        if (const auto saved = std::ranges::find(entries, column.title, &Entry::title); saved != entries.end())
        {
            column.exported = saved->exported;
            entries.erase(saved);
        }
    }
    entries = std::move(columns);
}

} // namespace velmora::grid
