#include "desk/query/CallQuery.h"

#include "common/db/DbConnection.h"
#include "desk/query/CriteriaConditions.h"
#include "desk/query/FilterText.h"
#include "desk/query/FromClause.h"
#include "desk/query/WhereClause.h"

namespace velmora::desk {

namespace {

WhereClause BillsWhere(const CallCriteria& criteria)
{
    WhereClause where;
    BuildBillConditions(where, criteria);
    return where;
}

} // namespace

CCallQuery::CCallQuery(QString table, QObject* parent)
    : QObject(parent)
    , m_table(std::move(table))
    , m_catalogue(m_table)
{}

void CCallQuery::LoadCustomFields(DbConnection& db)
{
    m_statements.reset();
    for (const DbRecordset& field : db.OpenRecordset(
             "SELECT * FROM [custom_field] WHERE [BaseTable] = @Table ORDER BY [Id]", {{"@Table", m_table}}))
        m_catalogue.AddColumn({field.GetString("FullName"), field.GetString("DisplayAsName")});
}

CallCriteria& CCallQuery::Edit()
{
    m_statements.reset();
    return m_criteria;
}

void CCallQuery::SetEnterprise(Choice enterprise, Fix fix)
{
    SetOwner(&CallCriteria::enterprise, std::move(enterprise), fix);
}

void CCallQuery::SetDepartment(Choice department, Fix fix)
{
    SetOwner(&CallCriteria::department, std::move(department), fix);
}

void CCallQuery::SetAbonent(Choice abonent, Fix fix)
{
    SetOwner(&CallCriteria::abonent, std::move(abonent), fix);
}

void CCallQuery::SetOwner(Choice CallCriteria::*owner, Choice value, Fix fix)
{
    Edit().*owner = std::move(value);
    RestoreFixed();
    if (fix == Fix::Yes)
        m_fixed.emplace_back(owner, m_criteria.*owner);
}

void CCallQuery::RestoreFixed()
{
    for (const auto& [owner, value] : m_fixed)
        Edit().*owner = value;
}

void CCallQuery::SetPeriodId(PeriodId id)
{
    Edit().period.id = id;
    if (id != PeriodId::Custom)
        SetPeriodRange({});
}

void CCallQuery::SetPeriodRange(const CPeriodRange& range)
{
    PeriodCriteria& period = Edit().period;
    period.linked = range.linked;
    period.dateFrom = range.firstDay.value_or(DayZero);
    period.dateTo = range.lastDay ? *range.lastDay + days(range.linked ? 0 : 1) : DayZero;
    period.timeFrom = range.timeFrom.value_or(TimeOfDay{});
    period.timeTo = range.timeTo.value_or(TimeOfDay{});
}

void CCallQuery::SetCustomConditions(FilterConditionList conditions)
{
    m_statements.reset();
    m_customConditions = std::move(conditions);
}

void CCallQuery::ClearCriteria()
{
    Edit() = {.enterprise = m_criteria.enterprise,
              .department = m_criteria.department,
              .abonent = m_criteria.abonent,
              .period = m_criteria.period};
    m_customConditions.clear();
}

void CCallQuery::Reset()
{
    Edit() = {};
    m_customConditions.clear();
    RestoreFixed();
}

QString CCallQuery::WriteFilterText() const
{
    return ToFilterText(m_criteria);
}

void CCallQuery::ReadFilterText(const QString& text)
{
    ApplyFilterText(text, Edit());
    RestoreFixed();
}

void CCallQuery::SetGroupColumn(const QString& alias)
{
    m_statements.reset();
    m_groupAlias = alias;
}

const CCallQuery::Statements& CCallQuery::Built() const
{
    if (!m_statements)
        m_statements = Rebuild();
    return *m_statements;
}

CCallQuery::Statements CCallQuery::Rebuild() const
{
    const WhereClause where = BuildWhere();
    Statements statements{.totals = Select(m_catalogue.GetTotalsSelectList(), where.Sql()),
                          .description = where.Description()};

    if (const auto* group = m_catalogue.Find(m_groupAlias))
    {
        const QString order = group->expression + (group->isText ? " COLLATE NOCASE" : "") + " NULLS FIRST";
        statements.select = Select(m_catalogue.GetGroupedSelectList(*group), where.Sql(), group->expression, order);
    }
    else
    {
        statements.select = Select(m_catalogue.GetSelectList(), where.Sql(), {}, GetOrderBy());
        if (m_topCount > 0)
            statements.select += " LIMIT " + QString::number(m_topCount);
    }
    return statements;
}

WhereClause CCallQuery::BuildWhere() const
{
    WhereClause where;
    BuildCallConditions(where, m_criteria, m_table);
    for (const FilterCondition& condition : m_customConditions)
        where.AddCondition(condition.ToSql(), condition.displayText);
    return where;
}

QString CCallQuery::Select(const QString& selectList, const QString& where, const QString& groupBy,
                           const QString& orderBy) const
{
    QString clauses = " WHERE " + where;
    if (!groupBy.isEmpty())
        clauses += " GROUP BY " + groupBy;
    if (!orderBy.isEmpty())
        clauses += " ORDER BY " + orderBy;
    return "SELECT " + selectList + " FROM " + BuildFromClause(m_table, selectList + clauses) + clauses;
}

QString CCallQuery::GetOrderBy() const
{
    // Calls of the same second stand in the order in which they were stored, the same on either database.
    return QString("%1.[CallDate] DESC, %1.[CallTime] DESC, %1.[Id] DESC").arg(m_table);
}

QString CCallQuery::GetGraphSql() const
{
    const QString start = QString("%1.[CallDate], %1.[CallTime]").arg(m_table);
    const QString rest = QString(", %1.[Trunk], %1.[Ext], %1.[Duration], %1.[CallTypeId]").arg(m_table);
    return Select(start + rest, BuildWhere().Sql(), {}, start);
}

QString CCallQuery::BuildReportSql(const QString& selectList, const QString& condition, const QString& groupBy,
                                   const QString& orderBy) const
{
    WhereClause where = BuildWhere();
    if (!condition.trimmed().isEmpty())
        where.AddCondition(condition);
    const QString defaultOrder = groupBy.isEmpty() ? GetOrderBy() : groupBy;
    return Select(selectList, where.Sql(), groupBy, orderBy.isEmpty() ? defaultOrder : orderBy);
}

QString CCallQuery::GetBillsSql() const
{
    return "SELECT * FROM bill_view WHERE " + BillsWhere(m_criteria).Sql() + " ORDER BY [BillId]";
}

QString CCallQuery::GetBillsDescription() const
{
    return BillsWhere(m_criteria).Description();
}

} // namespace velmora::desk
