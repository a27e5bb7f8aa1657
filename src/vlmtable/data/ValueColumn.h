#pragma once

#include "common/db/DbValue.h"

#include <array>
#include <bit>
#include <deque>
#include <string>
#include <vector>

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
inline constexpr int CellKindBits = 3;
/// A cell of four bytes holds an integer below this itself.
inline constexpr qint64 CellPayloadLimit = qint64{1} << (32 - CellKindBits);

/// Values on their way into a column: cheap to add, and not yet compact. A load adds every value of its rows here,
/// so this is inline, and writes as few bytes as it can.
class ValueBatch
{
public:
    void Add(const DbValue& value);
    /// Keeps a copy of a text's bytes.
    void Add(const DbValueView& value)
    {
        std::visit(
            [this]<typename Value>(const Value& each) {
                using enum CellKind;
                if constexpr (std::is_same_v<Value, qint64>)
                {
                    if (each >= 0 && each < CellPayloadLimit)
                        AddCell(SmallInteger, each);
                    else
                        AddAside(Integer, each);
                }
                else if constexpr (std::is_same_v<Value, double>)
                {
                    AddAside(Real, std::bit_cast<qint64>(each));
                }
                else if constexpr (std::is_same_v<Value, std::string_view>)
                {
                    AddText(each);
                }
                else if constexpr (std::is_same_v<Value, DateTime>)
                {
                    AddAside(Moment, each.time_since_epoch().count());
                }
                else if constexpr (std::is_same_v<Value, TimeOfDay>)
                {
                    AddCell(Time, each.sinceMidnight.count());
                }
                else
                {
                    AddCell(Null, 0);
                }
            },
            value);
    }

private:
    friend class ValueColumn;

    void AddCell(CellKind kind, qint64 payload)
    {
        m_cells.push_back(static_cast<quint32>(payload << CellKindBits) | static_cast<quint32>(kind));
    }
    void AddAside(CellKind kind, qint64 bits)
    {
        AddCell(kind, 0);
        m_aside.push_back(bits);
    }
    void AddText(std::string_view utf8)
    {
        AddAside(CellKind::Text, static_cast<qint64>(utf8.size()));
        m_texts.append(utf8);
    }

    /// A value that fits its cell is in it already; of one that lies aside, the cell holds only the kind.
    std::vector<quint32> m_cells;
    /// The bits of each value that lies aside; of a text, its length in `m_texts`.
    std::vector<qint64> m_aside;
    std::string m_texts;
};

/// The values of one column at four bytes a cell. A value that needs more lies aside, and cells that repeat it
/// mostly share it.
class ValueColumn
{
public:
    /// Cells of a column that are equal have equal values; the reverse need not hold.
    using Cell = quint32;

    /// Appends the values and leaves the batch empty.
    void Take(ValueBatch& batch);

    Cell CellAt(int row) const { return m_cells[row]; }
    DbValue ValueAt(int row) const;

private:
    Cell TextCell(std::string_view utf8);
    Cell WideCell(CellKind kind, qint64 bits);
    std::string_view TextAt(std::size_t index) const;

    // Deques grow without copying themselves, which would double the memory for a moment.
    std::deque<Cell> m_cells;
    std::deque<qint64> m_wide;
    std::string m_texts;
    std::deque<std::size_t> m_textBounds{0};
    /// The last cell for each hash of a value that lies aside.
    std::array<Cell, 8192> m_recent{};
};

} // namespace velmora::grid
