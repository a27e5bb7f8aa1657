#pragma once

#include "common/Period.h"

#include <QString>

// What a call filter asks for. An id or number of 0 and an empty text ask for nothing.
namespace velmora::desk {

/// A row of a reference book. The name only describes the filter.
struct Choice
{
    int id = 0;
    QString name;

    bool operator==(const Choice&) const = default;
};

/// Several rows: "1,3" and "Входящий, Внутренний".
struct ChoiceList
{
    QString ids;
    QString names;

    bool operator==(const ChoiceList&) const = default;
};

/// A part of a text, or with `exact` the whole of it.
struct TextMatch
{
    QString text;
    bool exact = false;

    bool operator==(const TextMatch&) const = default;
};

/// When the calls were made. The days are those that the relative period, the year and month and the dates share.
struct PeriodCriteria
{
    PeriodId id = PeriodId::None;
    int year = 0;
    /// Without a year: that month of any year.
    int month = 0;
    /// `DayZero` is no limit. `dateTo` is the day after the last one; when linked, the day that `timeTo` belongs to.
    DateTime dateFrom = DayZero;
    DateTime dateTo = DayZero;
    /// Midnight is no limit. `timeTo` itself is outside.
    TimeOfDay timeFrom;
    TimeOfDay timeTo;
    /// Whether the times belong to the dates, or make a window within every day.
    bool linked = false;

    bool operator==(const PeriodCriteria&) const = default;
};

struct CallCriteria
{
    Choice enterprise, department, abonent;
    PeriodCriteria period;

    ChoiceList callDirection, callCategory, callType;
    /// The least values; the cost is without VAT.
    seconds duration{}, ring{};
    double cost = 0;
    QString note, operatorsDescription, operatorsDestination;
    QString ext, acctCode, trunk, linePhoneNumber;
    Choice trunkGroup, carrier, processing, device, tenant, callStatus;
    TextMatch mobileNumber;
    Choice userArea;
    QString userCode, userComment;

    TextMatch phone, telCode;
    QString countryCode, cityCode, regionCode, countryName, cityName, regionName;

    TextMatch phonebookName, companyName;
    Choice phonebookList, phonebookCategory;

    bool operator==(const CallCriteria&) const = default;
};

} // namespace velmora::desk
