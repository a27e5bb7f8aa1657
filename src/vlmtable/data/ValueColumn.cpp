#include "vlmtable/data/ValueColumn.h"

#include <QHash>

#include <bit>

namespace velmora::grid {

/// The low bits of a cell. The rest is the value itself, or its place among the wide values or the texts.
enum class CellKind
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

using Cell = ValueColumn::Cell;

constexpr int KindBits = 3;
constexpr qint64 PayloadLimit = qint64{1} << (32 - KindBits);

Cell MakeCell(CellKind kind, std::size_t payload)
{
    return static_cast<Cell>(payload << KindBits) | static_cast<Cell>(kind);
}

CellKind KindOf(Cell cell)
{
    return static_cast<CellKind>(cell % (1 << KindBits));
}

Cell PayloadOf(Cell cell)
{
    return cell >> KindBits;
}

} // namespace

void ValueBatch::Add(const DbValue& value)
{
    using enum CellKind;
    if (const auto* integer = value.As<qint64>())
        m_values.emplace_back(*integer >= 0 && *integer < PayloadLimit ? SmallInteger : Integer, *integer);
    else if (const auto* real = value.As<double>())
        m_values.emplace_back(Real, std::bit_cast<qint64>(*real));
    else if (const auto* moment = value.As<DateTime>())
        m_values.emplace_back(Moment, moment->time_since_epoch().count());
    else if (const auto* time = value.As<TimeOfDay>())
        m_values.emplace_back(Time, time->sinceMidnight.count());
    else if (const auto* text = value.As<QString>())
        AddText(text->toStdString());
    else
        m_values.emplace_back(Null, 0);
}

void ValueBatch::AddText(std::string_view utf8)
{
    m_values.emplace_back(CellKind::Text, utf8.size());
    m_texts += utf8;
}

void ValueColumn::Take(ValueBatch& batch)
{
    std::string_view texts = batch.m_texts;
    for (const auto& [kind, bits] : batch.m_values)
    {
        switch (kind)
        {
        case CellKind::Null:
        case CellKind::SmallInteger:
        case CellKind::Time:
            m_cells.push_back(MakeCell(kind, bits));
            break;
        case CellKind::Integer:
        case CellKind::Real:
        case CellKind::Moment:
            m_cells.push_back(WideCell(kind, bits));
            break;
        case CellKind::Text:
            m_cells.push_back(TextCell(texts.substr(0, bits)));
            texts.remove_prefix(bits);
            break;
        }
    }
    batch.m_values.clear();
    batch.m_texts.clear();
}

DbValue ValueColumn::ValueAt(int row) const
{
    const Cell payload = PayloadOf(m_cells[row]);
    switch (KindOf(m_cells[row]))
    {
    case CellKind::Null:
        break;
    case CellKind::SmallInteger:
        return payload;
    case CellKind::Time:
        return TimeOfDay{seconds(payload)};
    case CellKind::Integer:
        return m_wide[payload];
    case CellKind::Real:
        return std::bit_cast<double>(m_wide[payload]);
    case CellKind::Moment:
        return DateTime(seconds(m_wide[payload]));
    case CellKind::Text:
        return QString::fromUtf8(QByteArrayView(TextAt(payload)));
    }
    return {};
}

Cell ValueColumn::TextCell(std::string_view utf8)
{
    Cell& recent = m_recent[std::hash<std::string_view>()(utf8) % m_recent.size()];
    if (KindOf(recent) != CellKind::Text || TextAt(PayloadOf(recent)) != utf8)
    {
        recent = MakeCell(CellKind::Text, m_textBounds.size() - 1);
        m_texts += utf8;
        m_textBounds.push_back(m_texts.size());
    }
    return recent;
}

Cell ValueColumn::WideCell(CellKind kind, qint64 bits)
{
    Cell& recent = m_recent[qHash(bits) % m_recent.size()];
    if (KindOf(recent) != kind || m_wide[PayloadOf(recent)] != bits)
    {
        recent = MakeCell(kind, m_wide.size());
        m_wide.push_back(bits);
    }
    return recent;
}

std::string_view ValueColumn::TextAt(std::size_t index) const
{
    const auto bound = m_textBounds.begin() + index;
    return {m_texts.data() + *bound, m_texts.data() + *std::next(bound)};
}

} // namespace velmora::grid
