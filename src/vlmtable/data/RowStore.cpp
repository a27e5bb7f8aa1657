#include "vlmtable/data/RowStore.h"

#include "common/db/DbRecordset.h"

#include <bit>

namespace velmora::grid {

/// The low bits of a cell. The rest is the value itself, or its place among the wide values or the texts.
enum class ValueColumn::Kind
{
    Null,
    SmallInteger,
    Time,
    Integer,
    Real,
    Moment,
    Text,
};

namespace {

constexpr int KindBits = 3;
constexpr ValueColumn::Cell KindMask = (1 << KindBits) - 1;
constexpr qint64 PayloadLimit = qint64{1} << (32 - KindBits);

} // namespace

ValueColumn::Cell ValueColumn::MakeCell(Kind kind, std::size_t payload)
{
    return static_cast<Cell>(payload << KindBits) | static_cast<Cell>(kind);
}

void ValueColumn::Append(const DbValue& value)
{
    if (const auto* integer = value.As<qint64>())
    {
        if (*integer >= 0 && *integer < PayloadLimit)
            m_cells.push_back(MakeCell(Kind::SmallInteger, *integer));
        else
            AppendWide(Kind::Integer, *integer);
    }
    else if (const auto* real = value.As<double>())
        AppendWide(Kind::Real, std::bit_cast<qint64>(*real));
    else if (const auto* moment = value.As<DateTime>())
        AppendWide(Kind::Moment, moment->time_since_epoch().count());
    else if (const auto* time = value.As<TimeOfDay>())
        m_cells.push_back(MakeCell(Kind::Time, time->sinceMidnight.count()));
    else if (const auto* text = value.As<QString>())
        AppendText(text->toStdString());
    else
        m_cells.push_back(MakeCell(Kind::Null, 0));
}

void ValueColumn::AppendText(std::string_view utf8)
{
    Cell& recent = m_recent[std::hash<std::string_view>()(utf8) % m_recent.size()];
    if (static_cast<Kind>(recent & KindMask) != Kind::Text || TextAt(recent >> KindBits) != utf8)
    {
        recent = MakeCell(Kind::Text, m_textBounds.size() - 1);
        m_texts += utf8;
        m_textBounds.push_back(m_texts.size());
    }
    m_cells.push_back(recent);
}

void ValueColumn::AppendWide(Kind kind, qint64 bits)
{
    Cell& recent = m_recent[qHash(bits) % m_recent.size()];
    if (static_cast<Kind>(recent & KindMask) != kind || m_wide[recent >> KindBits] != bits)
    {
        recent = MakeCell(kind, m_wide.size());
        m_wide.push_back(bits);
    }
    m_cells.push_back(recent);
}

std::string_view ValueColumn::TextAt(std::size_t index) const
{
    const auto bound = m_textBounds.begin() + index;
    return {m_texts.data() + *bound, m_texts.data() + *std::next(bound)};
}

DbValue ValueColumn::ValueAt(int row) const
{
    const Cell payload = m_cells[row] >> KindBits;
    switch (static_cast<Kind>(m_cells[row] & KindMask))
    {
    case Kind::Null:
        break;
    case Kind::SmallInteger:
        return payload;
    case Kind::Time:
        return TimeOfDay{seconds(payload)};
    case Kind::Integer:
        return m_wide[payload];
    case Kind::Real:
        return std::bit_cast<double>(m_wide[payload]);
    case Kind::Moment:
        return DateTime(seconds(m_wide[payload]));
    case Kind::Text:
        return QString::fromUtf8(QByteArrayView(TextAt(payload)));
    }
    return {};
}

RowStore::RowStore(DbRecordset& rows)
    : m_columns(rows.GetFieldCount())
{
    struct Reader
    {
        DbField field;
        ValueColumn& column;
        /// Texts are taken as bytes, without making a QString of each. A computed column shows its type only in time.
        bool hasTexts = false;
    };
    std::vector<Reader> readers;
    for (int index = 0; index < rows.GetFieldCount(); ++index)
        readers.push_back({index, m_columns[index]});

    for (const DbRecordset& row : rows)
    {
        for (auto& [field, column, hasTexts] : readers)
        {
            if (const std::string_view text = hasTexts ? row.GetUtf8(field) : ""; !text.empty())
            {
                column.AppendText(text);
                continue;
            }
            const DbValue value = row.GetValue(field);
            column.Append(value);
            if (value.As<QString>())
                hasTexts = row.GetFieldType(field) == DbType::Text;
        }
        ++m_rowCount;
    }
}

int RowStore::Append(const std::vector<DbValue>& values)
{
    for (std::size_t column = 0; column < m_columns.size(); ++column)
        m_columns[column].Append(values[column]);
    return m_rowCount++;
}

} // namespace velmora::grid
