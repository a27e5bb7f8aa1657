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

} // namespace
} // namespace velmora::desk
