#pragma once

#include "common/db/FilterCondition.h"
#include "desk/query/CallCriteria.h"
#include "desk/query/ColumnCatalogue.h"

#include <QObject>

namespace velmora {
class DbConnection;
} // namespace velmora

namespace velmora::desk {

class WhereClause;

/// The desktop's one call filter, and the statements that select its calls.
///
/// Setters tell nobody: after a set of changes call `NotifyListeners`. The select statement, the totals statement and
/// the description are built together when first asked for after a change, so a relative period keeps its days until
/// the next change. Statements are in the dialect of the database that the process has logged on to.
class CCallQuery : public QObject
{
    Q_OBJECT

public:
    /// A fixed enterprise, department or subscriber is a user's restriction: nothing changes it afterwards.
    enum class Fix
    {
        No,
        Yes,
    };

    /// "pbx_call", "cti_call" or "mobile_call".
    explicit CCallQuery(QString table, QObject* parent = nullptr);

    const QString& Table() const { return m_table; }
    const CColumnCatalogue& Catalogue() const { return m_catalogue; }
    /// Adds the customer's own columns of this table to the catalogue.
    void LoadCustomFields(DbConnection& db);

    const CallCriteria& Criteria() const { return m_criteria; }
    void SetEnterprise(Choice enterprise, Fix fix = Fix::No);
    void SetDepartment(Choice department, Fix fix = Fix::No);
    void SetAbonent(Choice abonent, Fix fix = Fix::No);

    /// Any period but the user's own forgets the dates and times.
    void SetPeriodId(PeriodId id);
    void SetYear(int year) { Edit().period.year = year; }
    void SetMonth(int month) { Edit().period.month = month; }
    /// The dates and times of the user's own period.
    void SetPeriodRange(const CPeriodRange& range);

    void SetCallDirection(ChoiceList directions) { Edit().callDirection = std::move(directions); }
    void SetCallCategory(ChoiceList categories) { Edit().callCategory = std::move(categories); }
    void SetCallType(ChoiceList types) { Edit().callType = std::move(types); }
    void SetDuration(seconds least) { Edit().duration = least; }
    void SetRing(seconds least) { Edit().ring = least; }
    void SetCost(double least) { Edit().cost = least; }
    void SetNote(QString text) { Edit().note = std::move(text); }
    void SetExt(QString text) { Edit().ext = std::move(text); }
    void SetAcctCode(QString text) { Edit().acctCode = std::move(text); }
    void SetTrunk(QString text) { Edit().trunk = std::move(text); }
    void SetLinePhoneNumber(QString text) { Edit().linePhoneNumber = std::move(text); }
    void SetTrunkGroup(Choice group) { Edit().trunkGroup = std::move(group); }
    void SetOperator(Choice carrier) { Edit().carrier = std::move(carrier); }
    void SetProcessing(Choice processing) { Edit().processing = std::move(processing); }
    void SetDevice(Choice device) { Edit().device = std::move(device); }
    void SetTenant(Choice tenant) { Edit().tenant = std::move(tenant); }
    void SetCallStatus(Choice status) { Edit().callStatus = std::move(status); }
    void SetPhone(TextMatch phone) { Edit().phone = std::move(phone); }
    void SetTelCode(TextMatch code) { Edit().telCode = std::move(code); }
    void SetCountryCode(QString text) { Edit().countryCode = std::move(text); }
    void SetCityCode(QString text) { Edit().cityCode = std::move(text); }
    void SetRegionCode(QString text) { Edit().regionCode = std::move(text); }
    void SetCountryName(QString text) { Edit().countryName = std::move(text); }
    void SetCityName(QString text) { Edit().cityName = std::move(text); }
    void SetRegionName(QString text) { Edit().regionName = std::move(text); }
    void SetPhonebookName(TextMatch name) { Edit().phonebookName = std::move(name); }
    void SetCompanyName(TextMatch name) { Edit().companyName = std::move(name); }
    void SetPhonebookList(Choice list) { Edit().phonebookList = std::move(list); }
    void SetPhonebookCategory(Choice category) { Edit().phonebookCategory = std::move(category); }
    /// The plug-in's conditions. They are no part of the filter text.
    void SetCustomConditions(FilterConditionList conditions);

    /// Clears all but the period, the enterprise, the department and the subscriber.
    void ClearCriteria();
    /// Clears all that is not fixed. The grouping and the row limit stay.
    void Reset();

    /// The criteria as a line of text, for `md_filter` and the profile.
    QString WriteFilterText() const;
    /// Applies the items of such a text on top of the present criteria.
    void ReadFilterText(const QString& text);

    /// The most rows of the ungrouped select statement; 0 or less for all. Counts from the next change on.
    void SetTopCount(int count) { m_topCount = count; }
    /// Groups by a column of the catalogue; any other alias, such as the empty one, ends the grouping.
    void SetGroupColumn(const QString& alias);
    bool IsGrouped() const { return m_catalogue.Find(m_groupAlias) != nullptr; }

    /// The columns of the catalogue, newest call first; when grouped, its grouped select list.
    QString GetSelectSql() const { return Built().select; }
    /// One row over all matching calls: `TotalCount`, `TotalCost`, `TotalDuration`, grouped or not. The sums of no
    /// calls are NULL.
    QString GetTotalsSql() const { return Built().totals; }
    /// A line for each criterion, with CR LF between them.
    QString GetDescription() const { return Built().description; }

    /// `CallDate`, `CallTime`, `Trunk`, `Ext`, `Duration` and `CallTypeId`, oldest call first.
    QString GetGraphSql() const;
    /// A report's own clauses over the matching calls; the tables that they name as "table.column" are joined. Without
    /// `orderBy` the newest call comes first, and groups come in their own order.
    QString BuildReportSql(const QString& selectList, const QString& condition, const QString& groupBy,
                           const QString& orderBy) const;
    /// The rows of `bill_view` that start on the period's days and belong to the enterprise, department and subscriber.
    QString GetBillsSql() const;
    QString GetBillsDescription() const;

    void NotifyListeners() { emit QueryChanged(); }

signals:
    /// A filter has been applied.
    void QueryChanged();

private:
    struct Statements
    {
        QString select;
        QString totals;
        QString description;
    };

    CallCriteria& Edit();
    void SetOwner(Choice CallCriteria::*owner, Choice value, Fix fix);
    void RestoreFixed();
    const Statements& Built() const;
    Statements Rebuild() const;
    WhereClause BuildWhere() const;
    QString Select(const QString& selectList, const QString& where, const QString& groupBy = {},
                   const QString& orderBy = {}) const;
    QString GetOrderBy() const;

    QString m_table;
    CColumnCatalogue m_catalogue;
    CallCriteria m_criteria;
    std::vector<std::pair<Choice CallCriteria::*, Choice>> m_fixed;
    FilterConditionList m_customConditions;
    QString m_groupAlias;
    int m_topCount = -1;
    mutable std::optional<Statements> m_statements;
};

} // namespace velmora::desk
