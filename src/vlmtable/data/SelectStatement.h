#pragma once

#include "common/db/SqlTokenizer.h"

#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velmora::grid {

struct CGridField;

/// The outermost clauses of a SELECT. Whatever stands in parentheses, quotes or comments is passed over.
class SelectStatement
{
public:
    explicit SelectStatement(QString text);
    Q_DISABLE_COPY_MOVE(SelectStatement)

    /// The result column as the statement spells it; unchanged when the select list does not name it.
    QString Spelling(const QString& column) const;
    enum class Limit
    {
        Kept,
        /// For a reader that stops at `RowLimit` itself.
        Dropped,
    };
    /// The statement with this result column in place of its own order. Its limit applies to the new order.
    QString SortedBy(const CGridField& field, Qt::SortOrder order, Limit limit = Limit::Kept) const;
    /// False for a call's date, which sorts by a moment that the result does not hold.
    bool SortsByOwnValues(const CGridField& field) const { return CallMomentColumn(field).isEmpty(); }

    bool HasLimit() const { return FindKeyword(u"LIMIT") != m_tokens.end(); }
    /// The rows that a plain "LIMIT n" at the end lets through; none for any other limit.
    std::optional<int> RowLimit() const;
    /// A statement that gives a row when this one, without its limit, has more than `count`.
    QString RowAfter(int count) const;
    /// A statement whose one value is how many rows this one has without its limit, counted up to `count` at most.
    QString RowCountUpTo(int count) const;
    /// The rows without the limit, in no order.
    QString WithoutOrderAndLimit() const;

private:
    using Position = std::vector<SqlToken>::const_iterator;

    Position FindKeyword(QStringView keyword) const;
    QString TextBetween(Position first, Position last) const;
    QString CallMomentColumn(const CGridField& field) const;
    std::vector<std::pair<Position, Position>> OwnOrderTerms() const;
    QStringList OwnOrderWithinMoment(const QString& moment, Qt::SortOrder order) const;
    QStringList OwnOrderOfResultColumns() const;
    bool IsResultColumn(const SqlToken& name) const;

    QString m_text;
    /// Views into `m_text`, without blanks.
    std::vector<SqlToken> m_tokens;
};

} // namespace velmora::grid
