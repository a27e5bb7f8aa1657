#include "tools/pipeline/writers/OutageMark.h"

#include <QFile>

namespace velmora {

OutageMark::OutageMark(QString prefix)
    : m_prefix(std::move(prefix))
{}

namespace {

using enum DbException::Reason;

constexpr DbException::Reason Kinds[] = {NoRoom, Busy, ConnectionLost};

} // namespace

QString OutageMark::Path(DbException::Reason reason) const
{
    return m_prefix + (reason == NoRoom ? ".no-room" : reason == Busy ? ".busy" : ".no-database");
}

std::optional<DbException::Reason> OutageMark::Read() const
{
    if (m_prefix.isEmpty())
        return std::nullopt;
    for (const DbException::Reason reason : Kinds)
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
    for (const DbException::Reason reason : Kinds)
        QFile::remove(Path(reason));
}

} // namespace velmora
