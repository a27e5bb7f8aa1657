#include "tools/pipeline/sources/Bookmark.h"

#include "common/Exception.h"
#include "common/Files.h"

#include <QDir>

namespace velmora {
namespace {

constexpr QLatin1String Suffix(".position");

} // namespace

Bookmark::Bookmark(const QString& file)
    : m_path(QFileInfo(file).dir().filePath('.' + QFileInfo(file).fileName() + Suffix))
{}

qint64 Bookmark::Load() const
{
    return FileExists(m_path) ? ReadWholeFile(m_path).toLongLong() : 0;
}

void Bookmark::Save(qint64 position) const
{
    ReplaceFile(m_path, QByteArray::number(position));
}

void Bookmark::RemoveOrphans(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList({".*" + Suffix}, QDir::Files | QDir::Hidden))
    {
        if (!dir.exists(name.chopped(Suffix.size()).mid(1)) && !dir.remove(name))
            throw VLMCommonException(QString("Ошибка удаления файла '%1'").arg(dir.filePath(name)));
    }
}

} // namespace velmora
