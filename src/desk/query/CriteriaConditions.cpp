#include "desk/query/CriteriaConditions.h"

#include "common/Format.h"
#include "common/Text.h"
#include "common/db/SqlText.h"
#include "desk/query/PeriodConditions.h"
#include "desk/query/WhereClause.h"

#include <QRegularExpression>

#include <algorithm>

namespace velmora::desk {

namespace {

/// The forms that a criterion's condition takes. Each adds nothing for a value that is not set, nor for an empty
/// column: one that the call table does not have.
class Conditions
{
public:
    explicit Conditions(WhereClause& where)
        : m_where(where)
    {}

    void Add(const QString& label, const QString& condition, const QString& shown)
    {
        m_where.AddCondition(condition, label + shown);
    }

    void Id(const QString& label, const QString& column, const Choice& choice)
    {
        if (choice.id != 0 && !column.isEmpty())
            Add(label, column + " = " + SqlLiteral(choice.id), choice.name);
    }

    /// The ids may come from another user's filter text, so only their numbers reach the statement.
    void Ids(const QString& label, const QString& column, const ChoiceList& choices)
    {
        QStringList ids;
        for (const QString& id : choices.ids.split(',', Qt::SkipEmptyParts))
            ids << SqlLiteral(ParseInt(id));
        if (!ids.isEmpty() && !column.isEmpty())
            Add(label, In(column, ids.join(',')), choices.names);
    }

    template <typename Amount>
    void AtLeast(const QString& label, const QString& column, Amount least, const QString& shown)
    {
        if (least != Amount{} && !column.isEmpty())
            Add(label, column + " >= " + SqlLiteral(least), shown);
    }

    void Part(const QString& label, const QString& column, const QString& text)
    {
        if (!text.isEmpty() && !column.isEmpty())
            Add(label, SqlContains(column, text), text);
    }

    void Name(const QString& label, const QString& column, const TextMatch& name)
    {
        if (name.exact && !name.text.isEmpty() && !column.isEmpty())
            Add(label, Caseless(column) + " = " + SqlLiteral(name.text), name.text);
        else
            Part(label, column, name.text);
    }

    /// One whole value or a comma list of them, described as `shown`.
    void Values(const QString& label, const QString& column, const QString& text, const QString& shown)
    {
        const QString literals = IsList(text) ? MakeQuotedList(text) : SqlLiteral(text);
        if (!text.isEmpty() && !literals.isEmpty() && !column.isEmpty())
            Add(label, In(column, literals), shown);
    }

    void Codes(const QString& label, const QString& column, const QString& text)
    {
        Values(label, column, text, IsList(text) ? MakeQuotedList(text) : text);
    }

    void Number(const QString& label, const QString& column, const TextMatch& number)
    {
        if (number.exact || IsList(number.text))
            Codes(label, column, number.text);
        else if (!number.text.isEmpty() && !column.isEmpty())
            Add(label, SqlContains(column, number.text), QString("содержит '%1'").arg(number.text));
    }

    /// A part of one note, or a comma list of whole ones.
    void Notes(const QString& label, const QString& column, const QString& text)
    {
        if (IsList(text))
            Codes(label, Caseless(column), text);
        else
            Part(label, column, text);
    }

    static QString Caseless(const QString& column) { return column.isEmpty() ? column : column + " COLLATE NOCASE"; }

private:
    static bool IsList(const QString& text) { return text.contains(','); }
    static QString In(const QString& column, const QString& literals) { return column + " IN (" + literals + ')'; }

    WhereClause& m_where;
};

struct CallTableColumns
{
    const char* table;
    QStringList columns;
};

/// The columns of each call table that the criteria rest on, where the tables differ. A criterion on a column that its
/// table does not have (a stored filter may come from another window) is left out, as a value that can't be read is.
/// The joins of `trunk` (on [Trunk], [DeviceId] and [OperatorId]) and `mobile_no` ([MobileNoId]) rest on their keys;
/// every call table has those of `abonent`, `tel_code` and `phonebook`.
const CallTableColumns CriteriaColumns[] = {
    {"pbx_call",
     {"AbonentId", "CallDirectionId", "CallCategoryId", "CallTypeId", "Duration", "Ring", "Cost", "Note", "Ext",
      "AcctCode", "Trunk", "OperatorId", "ProcessingId", "LinePhoneNumber", "DeviceId", "TenantId", "CallStatusId",
      "PhoneNumber"}},
    {"mobile_call",
     {"AbonentId", "CallDirectionId", "CallCategoryId", "CallTypeId", "Duration", "Cost", "Note",
      "OperatorsDescription", "OperatorsDestination", "MobileNoId", "PhoneNumber"}},
    {"cti_call",
     {"AbonentId", "TOrigin", "TReason", "TTrunk", "CallCategoryId", "Duration", "Ring", "Note", "Ext", "ProcessingId",
      "LinePhoneNumber", "UserCode", "UserAreaId", "PhoneNumber"}},
};

/// True for every column of a table that is not a call table.
bool HasColumn(const QString& table, const char* column)
{
    const auto* known = std::ranges::find(CriteriaColumns, table, &CallTableColumns::table);
    return known == std::end(CriteriaColumns) || known->columns.contains(column);
}

/// "01, 010" gives "1, 10".
QString WithoutLeadingZeros(QString numbers)
{
    static const QRegularExpression zeros(R"(\b0+(?=\d))");
    return numbers.remove(zeros);
}

} // namespace

void BuildCallConditions(WhereClause& where, const CallCriteria& criteria, const QString& table)
{
    const auto own = [&](const char* column) {
        return HasColumn(table, column) ? table + ".[" + column + ']' : QString();
    };
    // A column of the table that a join brings, when the call table has the key of that join.
    const auto joined = [&](const char* column, const char* key) {
        return HasColumn(table, key) ? QString(column) : QString();
    };
    // A telephony call has the provider's origin, reason and trunk number in place of ours.
    const bool isCti = table == "cti_call";
    const QString direction = own(isCti ? "TOrigin" : "CallDirectionId");
    const QString type = own(isCti ? "TReason" : "CallTypeId");
    const QString trunk = isCti ? "CAST(" + own("TTrunk") + " AS TEXT)" : Conditions::Caseless(own("Trunk"));
    const QString trunks = isCti ? WithoutLeadingZeros(criteria.trunk) : criteria.trunk;
    const QString lineDigits = QString(criteria.linePhoneNumber).remove('-').remove(' ');

    // A row without a date only holds what an operator has noted on a call that still goes on.
    if (isCti)
        where.AddCondition(table + ".[CallDate] IS NOT NULL");
    BuildPeriodCondition(where, criteria.period, table);

    Conditions add(where);
    add.Id("Предприятие: ", "department.[EnterpriseId]", criteria.enterprise);
    add.Id("Отдел: ", "abonent.[DepartmentId]", criteria.department);
    add.Id("Абонент: ", own("AbonentId"), criteria.abonent);
    add.Ids("Направление: ", direction, criteria.callDirection);
    add.Ids("Категория звонка: ", own("CallCategoryId"), criteria.callCategory);
    add.Ids("Тип звонка: ", type, criteria.callType);
    add.AtLeast("Продолжительность: >= ", own("Duration"), criteria.duration, FormatDuration(criteria.duration));
    add.AtLeast("Ожидание: >= ", own("Ring"), criteria.ring, FormatMinSec(criteria.ring));
    add.AtLeast("Стоимость: >= ", own("Cost"), criteria.cost, FormatCost(criteria.cost));
    add.Notes("Примечание: ", own("Note"), criteria.note);
    add.Part("Описание (оператор): ", own("OperatorsDescription"), criteria.operatorsDescription);
    add.Part("Направление (оператор): ", own("OperatorsDestination"), criteria.operatorsDestination);
    add.Values("Ext: ", own("Ext"), criteria.ext, criteria.ext);
    add.Values("Расчетный код: ", own("AcctCode"), criteria.acctCode, criteria.acctCode);
    add.Values("Транк: ", trunk, trunks, criteria.trunk);
    add.Id("Транк группа: ", joined("trunk.[TrunkGroupId]", "Trunk"), criteria.trunkGroup);
    add.Id("Оператор: ", own("OperatorId"), criteria.carrier);
    add.Id("Обработка: ", own("ProcessingId"), criteria.processing);
    add.Values("Линия: ", own("LinePhoneNumber"), lineDigits, criteria.linePhoneNumber);
    add.Id("Устройство: ", own("DeviceId"), criteria.device);
    add.Id("Арендатор: ", own("TenantId"), criteria.tenant);
    add.Id("Статус: ", own("CallStatusId"), criteria.callStatus);
    add.Name("Мобильный номер: ", joined("mobile_no.[MobileNumber]", "MobileNoId"), criteria.mobileNumber);
    add.Id("Принадлежность: ", own("UserAreaId"), criteria.userArea);
    add.Part("Коммент. Код: ", own("UserCode"), criteria.userCode);
    add.Part("Комментарий: ", own("UserComment"), criteria.userComment);
    add.Number("Телефон: ", own("PhoneNumber"), criteria.phone);
    add.Number("Код: ", "tel_code.[Full_code]", criteria.telCode);
    add.Codes("Код страны: ", "tel_code.[Country_code]", criteria.countryCode);
    add.Codes("Код города: ", "tel_code.[City_code]", criteria.cityCode);
    add.Codes("Код района: ", "tel_code.[Region_code]", criteria.regionCode);
    add.Part("Название страны: ", "tel_code.[CountryName]", criteria.countryName);
    add.Part("Название города: ", "tel_code.[CityName]", criteria.cityName);
    add.Part("Название района: ", "tel_code.[RegionName]", criteria.regionName);
    add.Name("Имя: ", "phonebook.[Name]", criteria.phonebookName);
    add.Name("Компания: ", "company.[Name]", criteria.companyName);
    add.Id("Категория: ", "phonebook.[CategoryId]", criteria.phonebookCategory);
    add.Id("Список: ", "phonebook_list_rel.[ListId]", criteria.phonebookList);
}

void BuildBillConditions(WhereClause& where, const CallCriteria& criteria)
{
    BuildDayCondition(where, criteria.period, "bill_view.[StartDate]");

    Conditions add(where);
    add.Id("Предприятие: ", "bill_view.[EnterpriseId]", criteria.enterprise);
    add.Id("Отдел: ", "bill_view.[DepartmentId]", criteria.department);
    add.Id("Абонент: ", "bill_view.[AbonentId]", criteria.abonent);
}

} // namespace velmora::desk
