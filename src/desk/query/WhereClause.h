#pragma once

#include <QStringList>

namespace velmora::desk {

/// Conditions that all must hold, with the lines that describe them to the user.
class WhereClause
{
public:
    /// The condition is put in parentheses. One that is there already adds nothing, and neither does an empty line.
    void AddCondition(const QString& condition, const QString& description = {});

    QString Sql() const;
    QString Description() const;

private:
    QStringList m_conditions;
    QStringList m_lines;
};

} // namespace velmora::desk
