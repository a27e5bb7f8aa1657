#include "common/Text.h"

#include "common/CodePage.h"
#include "common/Format.h"
#include "support/FakeClock.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <cmath>

namespace velmora {

using test::At;

TEST(Wildcards, FindTheLeftmostMatch)
{
    using Hit = std::optional<WildcardHit>;
    const std::tuple<QString, QString, Hit> cases[] = {
        {"12345", "23", Hit({1, 2})},
        {"12345", "2?4", Hit({1, 3})},
        {"12345", "*45", Hit({0, 5})},
        {"12345", "1*", Hit({0, 5})},
        {"12345", "*", Hit({0, 5})},
        {"12345", "9", {}},
        {"88810", "8810", Hit({1, 4})},
        {"84995", "8*95", Hit({0, 5})},
        {"12", "12?", {}},
        {"abc", "B", {}},
        {"abc", "", {}},
    };
    for (const auto& [text, pattern, hit] : cases)
        EXPECT_EQ(WildcardMatch(text, pattern), hit) << pattern << " in " << text;
}

TEST(Text, ReadsTheNumberOrFlagAtItsStart)
{
    EXPECT_EQ(ParseInt(u"  -42abc"), -42);
    EXPECT_EQ(ParseInt(u"abc"), 0);
    EXPECT_EQ(ParseInt(u"99999999999999999999999"), std::numeric_limits<int>::max());
    for (const auto& [text, number] :
         {std::pair{u"12,5", 12.5}, {u" +12.5 руб", 12.5}, {u"1e2", 100}, {u"nan", 0}, {u"", 0}})
        EXPECT_EQ(ParseDouble(text), number);
    for (const auto& [text, flag] :
         {std::pair{u"Yes", true}, {u"ДА", true}, {u"-1", true}, {u"нет", false}, {u"2", false}})
        EXPECT_EQ(ParseBool(text), flag);
}

TEST(Text, SplitsAtRunsOfSeparators)
{
    EXPECT_EQ(SplitString(u",7,; 375 , ,", u",;"), (QStringList{"7", "375", ""}));
}

TEST(Text, ConvertsTheCodePages)
{
    EXPECT_EQ(ToAnsi(u"Ёж№1ü"), "\xA8\xE6\xB9\x31?");
    EXPECT_EQ(FromOem("\x87\xA2\xAE\xAD\xAE\xAA\x1A"), "Звонок\x1A");
    EXPECT_TRUE(FitsAnsi(u"Кто?"));
    EXPECT_FALSE(FitsAnsi(u"Müller"));
}

TEST(Format, WritesDurationsAndAmounts)
{
    EXPECT_EQ(FormatDuration(125s), "02:05");
    EXPECT_EQ(FormatDuration(125s, ShowHours::Always), "00:02:05");
    EXPECT_EQ(FormatDuration(100h + 3725s), "101:02:05");
    EXPECT_EQ(FormatMinSec(3725s), "62:05");
    EXPECT_EQ(FormatAmount(1.5), "1,5000");
    EXPECT_EQ(FormatDouble(1.5), "1.500000");
}

TEST(Format, RoundsHalvesAwayFromZeroWhicheverWayTheBinaryFractionLeans)
{
    // 71,775 + 102,76 as two databases add them up, and 2,675, which is stored a little below itself.
    const std::pair<double, const char*> cases[] = {
        {174.53499999999991, "174,54"},
        {174.53500000000003, "174,54"},
        {2.675, "2,68"},
        {-2.675, "-2,68"},
        {0.105 + 0.2, "0,31"},
        {1.0049, "1,00"},
        {-0.004, "0,00"},
        {1e9 + 0.125, "1000000000,13"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatCost(value), text) << value;
    EXPECT_EQ(FormatAmount(0.00015), "0,0002");
}

TEST(Dates, FindTheWeekAndMoveByMonthsAndDayCounts)
{
    EXPECT_EQ(WeekStart(At("2026-12-27 10:00")), At("2026-12-21 10:00"));
    EXPECT_EQ(MonthStart(At("2024-02-29 10:00")), At("2024-02-01"));
    EXPECT_EQ(AddMonths(At("2026-03-31 10:00"), -1), At("2026-02-28 10:00"));
    EXPECT_EQ(FromDayCount(ToDayCount(At("2026-03-29 02:30:01"))), At("2026-03-29 02:30:01"));
    EXPECT_EQ(FromDayCount(2.75), At("1900-01-01 18:00"));
    EXPECT_EQ(FromDayCount(-693593), At("0001-01-01"));
    EXPECT_EQ(FromDayCount(2958465.99999), At("9999-12-31 23:59:59"));
    for (const double outside : {-693593.00001, 2958466.0, 1e300, -1e300, std::nan("")})
        EXPECT_EQ(FromDayCount(outside), std::nullopt) << outside;
}

TEST(Dates, ReadWhatTheyWriteAndRefuseTheImpossible)
{
    for (const QString text : {"26.12.2026", "29.03.2026 02:30:01"})
        EXPECT_EQ(FormatDateTime(ParseDateTime(text).value()), text);
    for (const QString text : {"", "30.02.2026", "26.12.2026 24:00", "26.12.2026 утром"})
        EXPECT_FALSE(ParseDateTime(text)) << text;
}

} // namespace velmora
