#include "desk/query/WhereClause.h"

namespace velmora::desk {

void WhereClause::AddCondition(const QString& condition, const QString& description)
{
    const QString enclosed = '(' + condition + ')';
    if (m_conditions.contains(enclosed))
        return;
    m_conditions << enclosed;
    if (!description.isEmpty())
        m_lines << description;
}

QString WhereClause::Sql() const
{
    return m_conditions.isEmpty() ? "1 = 1" : m_conditions.join(" AND ");
}

QString WhereClause::Description() const
{
    return m_lines.isEmpty() ? "Все записи" : m_lines.join("\r\n");
}

} // namespace velmora::desk
