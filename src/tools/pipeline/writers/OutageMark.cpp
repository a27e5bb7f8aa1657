#include "tools/pipeline/writers/OutageMark.h"

#include <QFile>

namespace velmora {

OutageMark::OutageMark(QString prefix)
    : m_prefix(std::move(prefix))
{}

QString OutageMark::Path(DbException::Reason reason) const
{
    return m_prefix + (reason == DbException::Reason::NoRoom ? ".no-room" : ".no-database");
}

std::optional<DbException::Reason> OutageMark::Read() const
{
    if (m_prefix.isEmpty())
        return std::nullopt;
    for (const DbException::Reason reason : {DbException::Reason::NoRoom, DbException::Reason::ConnectionLost})
    {
        if (QFile::exists(Path(reason)))
            return reason;
    }
    return std::nullopt;
}

void OutageMark::Set(DbException::Reason reason) const
{
    if (m_prefix.isEmpty())
        return;
    QFile mark(Path(reason));
    mark.open(QIODevice::WriteOnly);
}

void OutageMark::Clear() const
{
    if (m_prefix.isEmpty())
        return;
    for (const DbException::Reason reason : {DbException::Reason::NoRoom, DbException::Reason::ConnectionLost})
        QFile::remove(Path(reason));
}

} // namespace velmora
