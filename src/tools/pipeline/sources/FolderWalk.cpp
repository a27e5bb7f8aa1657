#include "tools/pipeline/sources/FolderWalk.h"

#include "common/Files.h"

#include <QDate>
#include <QDir>
#include <QSet>

namespace velmora {
namespace {

QFileInfoList ListEntries(const QString& folder, QDir::Filters filters)
{
    const QString path = NormalizePath(folder);
    if (path.isEmpty())
        return {};
    if (!IsFileMask(path))
        return QDir(path).entryInfoList(filters | QDir::NoDotAndDotDot, QDir::Name);
    const QFileInfo mask(path);
    return mask.dir().entryInfoList({mask.fileName()}, filters | QDir::NoDotAndDotDot, QDir::Name);
}

/// `seen` keeps links from leading to a file twice, or round in a circle.
void Walk(const QString& folder, QSet<QString>& seen, QStringList& files)
{
    for (const QFileInfo& entry : ListEntries(folder, QDir::Files | QDir::Dirs | QDir::Hidden))
    {
        const QString identity = entry.canonicalFilePath();
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        if (entry.isDir())
            Walk(entry.absoluteFilePath(), seen, files);
        else
            files.append(entry.absoluteFilePath());
    }
}

} // namespace

bool IsFileMask(const QString& folder)
{
    const QFileInfo info(NormalizePath(folder));
    return !info.isDir() && (info.fileName().contains('*') || info.fileName().contains('.'));
}

QStringList ListFiles(const QString& folder)
{
    QStringList files;
    for (const QFileInfo& entry : ListEntries(folder, QDir::Files))
        files.append(entry.absoluteFilePath());
    return files;
}

QStringList ListFilesRecursively(const QString& folder)
{
    QSet<QString> seen;
    QStringList files;
    Walk(folder, seen, files);
    return files;
}

std::optional<DateTime> DayOfFile(const QString& path)
{
    const QDate day = QDate::fromString(QFileInfo(path).fileName().toLower(), "yyyyMMdd'.txt'");
    return day.isValid() ? std::optional(FromQDate(day)) : std::nullopt;
}

QStringList ListDayFiles(const QString& folder, DateTime from, DateTime to)
{
    QStringList files = ListFilesRecursively(folder);
    files.removeIf([&](const QString& file) {
        const std::optional<DateTime> day = DayOfFile(file);
        return !day || *day < TruncateToDay(from) || *day > to;
    });
    return files;
}

} // namespace velmora
