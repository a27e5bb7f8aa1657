#include "desk/query/FilterText.h"

#include "common/Format.h"
#include "common/Text.h"

#include <QHash>
#include <QRegularExpression>

namespace velmora::desk {

namespace {

/// What a criterion holds when it asks for nothing.
template <typename T>
const T NotSet{};
template <>
const DateTime NotSet<DateTime> = DayZero;

template <typename T>
bool IsSet(const T& value)
{
    return value != NotSet<T>;
}

/// Any value that the type holds.
struct AnyValue
{
    bool operator()(const auto&) const { return true; }
};

struct Between
{
    int least, most;

    bool operator()(int value) const { return value >= least && value <= most; }
};

/// Calls `visit(key, value, isWritten, isReadable)` for every item, in the order of the text. A value read that
/// `isReadable` refuses sets nothing, as a number that is none does.
void ForEachItem(auto& criteria, auto visit)
{
    const auto item = [&](const char* key, auto& value) { visit(key, value, IsSet(value), AnyValue{}); };
    const auto bounded = [&](const char* key, auto& value, Between range) { visit(key, value, IsSet(value), range); };
    const auto match = [&](const char* key, const char* exactKey, auto& value) {
        item(key, value.text);
        visit(exactKey, value.exact, IsSet(value.text), AnyValue{});
    };
    const auto choice = [&](const char* key, const char* nameKey, auto& value) {
        item(key, value.id);
        visit(nameKey, value.name, IsSet(value.id), AnyValue{});
    };

    item("ENTERPRISE_ID", criteria.enterprise.id);
    item("DEPARTMENT_ID", criteria.department.id);
    item("ABONENT_ID", criteria.abonent.id);
    item("ENTERPRISE_NAME", criteria.enterprise.name);
    item("DEPARTMENT_NAME", criteria.department.name);
    item("ABONENT_NAME", criteria.abonent.name);
    bounded("MONTH", criteria.period.month, {1, 12});
    bounded("YEAR", criteria.period.year, {1, 9999});
    item("PERIOD_ID", criteria.period.id);
    item("DATE_FROM", criteria.period.dateFrom);
    item("DATE_TO", criteria.period.dateTo);
    item("TIME_FROM", criteria.period.timeFrom);
    item("TIME_TO", criteria.period.timeTo);
    visit("DATETIME_LINKED", criteria.period.linked, true, AnyValue{});
    item("CALL_DIRECTION", criteria.callDirection.ids);
    item("CALL_CATEGORY", criteria.callCategory.ids);
    item("CALL_TYPE", criteria.callType.ids);
    item("CALL_DIRECTION_DESCR", criteria.callDirection.names);
    item("CALL_CATEGORY_DESCR", criteria.callCategory.names);
    item("CALL_TYPE_DESCR", criteria.callType.names);
    item("DURATION", criteria.duration);
    item("RING", criteria.ring);
    item("COST", criteria.cost);
    item("NOTE", criteria.note);
    item("OPERATORS_DESCRIPTION", criteria.operatorsDescription);
    item("OPERATORS_DESTINATION", criteria.operatorsDestination);
    item("EXT", criteria.ext);
    item("ACCT_CODE", criteria.acctCode);
    item("TRUNK", criteria.trunk);
    item("TRUNK_GROUP", criteria.trunkGroup.id);
    item("OPERATOR", criteria.carrier.id);
    item("PROCESSING", criteria.processing.id);
    item("LINE_PHONE_NUMBER", criteria.linePhoneNumber);
    item("DEVICE", criteria.device.id);
    item("TENANT", criteria.tenant.id);
    item("CALL_STATUS", criteria.callStatus.id);
    item("TRUNK_GROUP_DESCRIPTION", criteria.trunkGroup.name);
    item("OPERATOR_DESCRIPTION", criteria.carrier.name);
    item("PROCESSING_DESCRIPTION", criteria.processing.name);
    item("DEVICE_DESCRIPTION", criteria.device.name);
    item("TENANT_DESCRIPTION", criteria.tenant.name);
    item("CALL_STATUS_DESCRIPTION", criteria.callStatus.name);
    match("MOBILE_NO", "MOBILE_NO_EXACT", criteria.mobileNumber);
    item("USER_AREA", criteria.userArea.id);
    item("USER_AREA_DESCRIPTION", criteria.userArea.name);
    item("USER_CODE", criteria.userCode);
    item("USER_COMMENT", criteria.userComment);
    match("PHONE", "PHONE_EXACT", criteria.phone);
    match("TELCODE", "TELCODE_EXACT", criteria.telCode);
    item("COUNTRY_CODE", criteria.countryCode);
    item("CITY_CODE", criteria.cityCode);
    item("REGION_CODE", criteria.regionCode);
    item("COUNTRY_NAME", criteria.countryName);
    item("CITY_NAME", criteria.cityName);
    item("REGION_NAME", criteria.regionName);
    match("PHONEBOOK_NAME", "PHONEBOOK_NAME_EXACT", criteria.phonebookName);
    match("COMPANY_NAME", "COMPANY_NAME_EXACT", criteria.companyName);
    choice("PHONEBOOK_LIST_ID", "PHONEBOOK_LIST_NAME", criteria.phonebookList);
    choice("PHONEBOOK_CATEGORY_ID", "PHONEBOOK_CATEGORY_NAME", criteria.phonebookCategory);
}

template <typename T>
QString ToText(const T& value)
{
    if constexpr (std::same_as<T, QString>)
        return QString(value).replace('"', R"("")");
    else if constexpr (std::same_as<T, double>)
        return FormatDouble(value);
    else if constexpr (std::same_as<T, DateTime>)
        return FormatDouble(ToDayCount(value));
    else if constexpr (std::same_as<T, TimeOfDay>)
        return ToText(DayZero + value.sinceMidnight);
    else if constexpr (std::same_as<T, seconds>)
        return QString::number(value.count());
    else
        return QString::number(static_cast<int>(value));
}

template <typename T>
T FromText(const QString& text)
{
    if constexpr (std::same_as<T, QString>)
        return QString(text).replace(R"("")", R"(")");
    else if constexpr (std::same_as<T, double>)
        return ParseDouble(text);
    else if constexpr (std::same_as<T, DateTime>)
        return FromDayCount(ParseDouble(text)).value_or(DayZero);
    else if constexpr (std::same_as<T, TimeOfDay>)
        return TimeOfDayOf(FromText<DateTime>(text));
    else
        return static_cast<T>(ParseInt(text));
}

QHash<QString, QString> ReadItems(const QString& text)
{
    // The two characters after the colon are not looked at.
    static const QRegularExpression item(R"re(\G[ ;]*+([^:]*):..((?:[^"]++|"")*+)")re",
                                         QRegularExpression::DotMatchesEverythingOption);
    QHash<QString, QString> items;
    for (const QRegularExpressionMatch& match : item.globalMatch(text))
        items[match.captured(1)] = match.captured(2);
    return items;
}

} // namespace

QString ToFilterText(const CallCriteria& criteria)
{
    QString text;
    ForEachItem(criteria, [&](const char* key, const auto& value, bool isWritten, auto) {
        if (isWritten)
            text += QString(R"(%1: "%2"; )").arg(key, ToText(value));
    });
    return text;
}

void ApplyFilterText(const QString& text, CallCriteria& criteria)
{
    const auto items = ReadItems(text);
    ForEachItem(criteria, [&]<typename T>(const char* key, T& value, bool, auto isReadable) {
        if (const auto found = items.find(key); found != items.end())
        {
            const T read = FromText<T>(*found);
            value = isReadable(read) ? read : NotSet<T>;
        }
    });
}

} // namespace velmora::desk
