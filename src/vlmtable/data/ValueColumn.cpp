#include "vlmtable/data/ValueColumn.h"

#include <QHash>

#include <bit>

namespace velmora::grid {

namespace {

using Cell = ValueColumn::Cell;

constexpr int KindBits = CellKindBits;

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
    if (const auto* text = value.As<QString>())
    {
        const QByteArray utf8 = text->toUtf8();
        return Add(DbValueView(std::string_view(utf8.constData(), utf8.size())));
    }
    std::visit(
        [this]<typename Value>(const Value& each) {
            if constexpr (!std::is_same_v<Value, QString>)
                Add(DbValueView(each));
        },
        value.Get());
}

void ValueColumn::Take(ValueBatch& batch)
{
    std::string_view texts = batch.m_texts;
    auto aside = batch.m_aside.cbegin();
    for (const Cell cell : batch.m_cells)
    {
        switch (const CellKind kind = KindOf(cell))
        {
        case CellKind::Null:
        case CellKind::SmallInteger:
        case CellKind::Time:
            m_cells.push_back(cell);
            break;
        case CellKind::Integer:
        case CellKind::Real:
        case CellKind::Moment:
            m_cells.push_back(WideCell(kind, *aside++));
            break;
        case CellKind::Text:
            const auto size = static_cast<std::size_t>(*aside++);
            m_cells.push_back(TextCell(texts.substr(0, size)));
            texts.remove_prefix(size);
            break;
        }
    }
    batch.m_cells.clear();
    batch.m_aside.clear();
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
