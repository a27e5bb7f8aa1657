#include "desk/query/FilterText.h"

#include "support/FakeClock.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace velmora::desk {
namespace {

TEST(FilterText, KeepsItsStoredFormat)
{
    const CallCriteria criteria{
        .department = {7, "Склад"},
        .period = {.id = PeriodId::Custom, .dateFrom = test::At("2024-02-01"), .timeTo = {8h + 1s}},
        .duration = 90s,
        .cost = 1.5,
        .note = R"(a: "b"; %1 "")",
        .phone = {"123", false},
        .phonebookList = {3, ""},
    };
    const QString text = R"(DEPARTMENT_ID: "7"; DEPARTMENT_NAME: "Склад"; PERIOD_ID: "1000"; )"
                         R"(DATE_FROM: "45323.000000"; TIME_TO: "0.333345"; DATETIME_LINKED: "0"; DURATION: "90"; )"
                         R"(COST: "1.500000"; NOTE: "a: ""b""; %1 """""; PHONE: "123"; PHONE_EXACT: "0"; )"
                         R"(PHONEBOOK_LIST_ID: "3"; PHONEBOOK_LIST_NAME: ""; )";
    EXPECT_EQ(ToFilterText(criteria), text);

    CallCriteria read;
    ApplyFilterText(text, read);
    EXPECT_TRUE(read == criteria) << ToFilterText(read);
}

TEST(FilterText, AppliesWhatPrecedesABrokenItemOnTopOfTheCriteria)
{
    for (const char* rest : {"", "NOTE", "NOTE: ", R"(NOTE: "a)", R"(NOTE: "a"")", R"(note: "a"; NEW: "1"; )"})
    {
        CallCriteria criteria{.note = "kept"};
        ApplyFilterText(QString(R"(;; YEAR: " 2024г"; )") + rest, criteria);
        EXPECT_EQ(criteria.period.year, 2024) << rest;
        EXPECT_EQ(criteria.note, "kept") << rest;
    }
}

TEST(FilterText, ReadsAPeriodOutsideTheCalendarAsNoneLikeAnUnreadableNumber)
{
    const PeriodCriteria before{.year = 2020, .month = 5, .dateFrom = test::At("2020-05-01"), .timeTo = {8h}};
    const struct
    {
        const char* text;
        PeriodCriteria read;
    } cases[] = {
        {R"(MONTH: "x"; )", {.year = 2020, .dateFrom = before.dateFrom, .timeTo = before.timeTo}},
        {R"(MONTH: "13"; )", {.year = 2020, .dateFrom = before.dateFrom, .timeTo = before.timeTo}},
        {R"(MONTH: "-1"; YEAR: "2024"; )", {.year = 2024, .dateFrom = before.dateFrom, .timeTo = before.timeTo}},
        {R"(MONTH: "12"; YEAR: "10000"; )", {.month = 12, .dateFrom = before.dateFrom, .timeTo = before.timeTo}},
        {R"(YEAR: "-2024"; )", {.month = 5, .dateFrom = before.dateFrom, .timeTo = before.timeTo}},
        {R"(DATE_FROM: "1e300"; DATE_TO: "2958466"; TIME_TO: "-1e300"; )", {.year = 2020, .month = 5}},
        {R"(DATE_FROM: "-693594"; DATE_TO: "2958465"; )",
         {.year = 2020, .month = 5, .dateTo = test::At("9999-12-31"), .timeTo = before.timeTo}},
    };
    for (const auto& [text, read] : cases)
    {
        CallCriteria criteria{.period = before};
        ApplyFilterText(text, criteria);
        EXPECT_TRUE(criteria.period == read) << text << " gave " << ToFilterText(criteria);
    }
}

} // namespace
} // namespace velmora::desk
