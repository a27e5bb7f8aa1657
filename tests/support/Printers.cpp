#include "support/Printers.h"

#include "common/db/SqlText.h"

#include <ostream>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toPercentEncoding(" :,;=<>/\"").toStdString() << '"';
}

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

namespace velmora {

void PrintTo(DbKind kind, std::ostream* out)
{
    *out << (kind == DbKind::Sqlite ? "Sqlite" : "Postgres");
}

void PrintTo(const DbValue& value, std::ostream* out)
{
    *out << SqlLiteral(value);
}

void PrintTo(TimeOfDay time, std::ostream* out)
{
    *out << FormatTime(time);
}

} // namespace velmora
