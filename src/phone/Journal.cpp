#include "phone/Journal.h"

#include "common/db/DbConnection.h"
#include "common/db/QueryBuilder.h"
#include "common/db/SqlText.h"
#include "phone/ClientSettings.h"

namespace velmora::phone {
namespace {

constexpr const char* View = "cti_call_vw";

QString Column(const char* name)
{
    return View + ('.' + SqlName(name));
}

QStringList PeriodConditions(const CPeriodRange& period)
{
    // An end at midnight is the end of the day.
    const std::optional<TimeOfDay> timeTo = period.timeTo == TimeOfDay() ? std::nullopt : period.timeTo;
    const seconds intoFirstDay = period.linked && period.timeFrom ? period.timeFrom->sinceMidnight : 0s;
    const seconds intoLastDay = period.linked && timeTo ? timeTo->sinceMidnight : days(1);

    QStringList conditions;
    if (period.firstDay)
        conditions << Column("CallDateTime") + " >= " + SqlLiteral(*period.firstDay + intoFirstDay);
    if (period.lastDay)
        conditions << Column("CallDateTime") + " < " + SqlLiteral(*period.lastDay + intoLastDay);
    if (!period.linked && period.timeFrom)
        conditions << Column("CallTime") + " >= " + SqlLiteral(*period.timeFrom);
    if (!period.linked && timeTo)
        conditions << Column("CallTime") + " < " + SqlLiteral(*timeTo);
    return conditions;
}

QStringList Conditions(const JournalFilter& filter)
{
    QStringList conditions = filter.period ? PeriodConditions(*filter.period) : QStringList();
    for (const auto& [column, text] : {std::pair{"PhonebookName", filter.name.trimmed()},
                                       {"DialNumber", filter.number.trimmed()},
                                       {"Ext", filter.ext.trimmed()},
                                       {"Note", filter.comment.trimmed()}})
    {
        if (!text.isEmpty())
            conditions << SqlContains(Column(column), text);
    }
    for (const auto& [column, id] : {std::pair{"EnterpriseId", filter.enterpriseId},
                                     {"DepartmentId", filter.departmentId},
                                     {"AbonentId", filter.abonentId}})
    {
        if (id > 0)
            conditions << Column(column) + " = " + SqlLiteral(id);
    }
    for (const FilterCondition& condition : filter.conditions)
        conditions << condition.ToSql();
    return conditions;
}

void Restrict(JournalFilter& filter, const VLMUser& user)
{
    if (user.EnterpriseId() > 0)
        filter.enterpriseId = user.EnterpriseId();
    if (user.DepartmentId() > 0)
        filter.departmentId = user.DepartmentId();
    if (user.AbonentId() > 0)
        filter.abonentId = user.AbonentId();
}

} // namespace

Journal::Journal(DbConnection& db, const ClientSettings& settings)
    : m_db(db)
    , m_settings(settings)
    , m_customFields(LoadCustomFields(db, View))
{}

std::optional<std::vector<CallPtr>> Journal::Find(JournalFilter filter) const
{
    Restrict(filter, m_settings.User());
    const QStringList conditions = Conditions(filter);
    if (conditions.isEmpty())
        return std::nullopt;

    QueryBuilder query(View, SelectList(), filter.maxRows);
    for (const QString& condition : conditions)
        query.AddWhere(condition);
    query.AddOrderBy("[CallDateTime]", {}, Qt::DescendingOrder);

    std::vector<CallPtr> calls;
    for (const DbRecordset& row : m_db.OpenRecordset(query.GetSql()))
        calls.emplace_back(std::make_shared<CCtiCall>())->LoadFromJournal(row, m_settings.Names(), m_customFields);
    return calls;
}

QString Journal::SelectList() const
{
    QString list = View + QString(".*");
    for (const CustomField& field : m_customFields)
    {
        if (!field.fullName.isEmpty())
            list += ", " + field.fullName + " AS " + SqlName(field.displayAsName);
    }
    return list;
}

} // namespace velmora::phone
