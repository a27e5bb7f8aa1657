#include "vlmtable/data/CellText.h"

#include "common/Exception.h"
#include "support/FakeClock.h"
#include "support/Printers.h"
#include "vlmtable/data/GridField.h"
#include "vlmtable/data/ValueColumn.h"
#include "vlmtable/rules/GridPaintRule.h"

#include <gmock/gmock.h>

#include <limits>

namespace velmora::grid {
namespace {

using test::At;

const CGridField Integer{.type = DbType::Integer};
const CGridField Real{.type = DbType::Money};
const CGridField Flag{.type = DbType::Flag};
const CGridField Date{.type = DbType::Date};
const CGridField Time{.type = DbType::Time};
const CGridField Text{.type = DbType::Text};
const CGridField Cost{.type = DbType::Money, .meaning = FieldMeaning::Cost};
const CGridField Duration{.type = DbType::Integer, .meaning = FieldMeaning::Duration};
const CGridField Ring{.type = DbType::Integer, .meaning = FieldMeaning::Ring};

TEST(CellText, ShowsAValueAndEditsItWithoutLoss)
{
    const std::tuple<CGridField, DbValue, QString> cases[] = {
        {Integer, 9'007'199'254'740'993, "9007199254740993"},
        {Real, 0.1 + 0.2, "0,3"},
        {Cost, 1234567.891, "1234567,89"},
        {Duration, 90'061, "25:01:01"},
        {Ring, 3725, "62:05"},
        {Date, At("2026-12-26"), "26.12.2026"},
        {Time, TimeOfDay{9h + 5min}, "09:05:00"},
        {{.type = DbType::DateTime, .format = "dd.MM HH:mm"}, At("2026-12-26 17:05:30"), "26.12 17:05"},
        {{.control = CellControl::Password}, "тайна", "••••••"},
        {Text, " как есть ", " как есть "},
        {Cost, DbValue(), ""},
    };
    for (const auto& [field, value, shown] : cases)
    {
        EXPECT_EQ(FormatCell(field, value), shown);
        EXPECT_EQ(ParseCell(field, FormatForEditing(field, value)), value) << shown;
    }
}

TEST(CellText, ShowsADurationThatNoClockCanHoldAsItIsStored)
{
    const std::pair<CGridField, DbValue> cases[] = {
        {Duration, 1e19},
        {Duration, -0x1p63},
        {Ring, std::numeric_limits<double>::quiet_NaN()},
        {Ring, -std::numeric_limits<double>::infinity()},
    };
    for (const auto& [field, value] : cases)
    {
        EXPECT_EQ(FormatCell(field, value), FormatValue(value));
        EXPECT_EQ(FormatForEditing(field, value), FormatValue(value));
    }
}

TEST(CellText, ReadsWhatPeopleTypeAndRefusesTheRest)
{
    const std::tuple<CGridField, QString, DbValue> readable[] = {
        {Real, "1.5", 1.5}, {Duration, "0:01:30", 90}, {Duration, "1:30", 5400}, {Duration, "", 0},
        {Ring, "75", 75},   {Flag, "true", 1},         {Flag, "2", 0},           {Text, "", DbValue()},
    };
    for (const auto& [field, text, value] : readable)
        EXPECT_EQ(ParseCell(field, text), value) << text;

    const std::pair<CGridField, QString> unreadable[] = {
        {Integer, "1,5"}, {Integer, "99999999999999999999"},
        {Real, "inf"},    {Real, "1,2,3"},
        {Duration, "90"}, {Duration, "0:75:00"},
        {Time, "25:00"},  {Date, "26.12.2026 10:00"},
    };
    for (const auto& [field, text] : unreadable)
        EXPECT_THROW(ParseCell(field, text), VLMCommonException) << text;
}

TEST(ValueColumn, GivesBackEveryValueAlsoWhenHashesCollide)
{
    std::vector<DbValue> values = {DbValue(), "", (1 << 29) - 1, 1 << 29, 0.0, At("1899-12-30"), TimeOfDay{86'399s}};
    for (int i = 0; i < 20'000; ++i)
        values.insert(values.end(), {-i, i / 7.0, QString("№%1").arg(i % 9000)});

    ValueBatch batch;
    for (const DbValue& value : values)
        batch.Add(value);
    ValueColumn column;
    column.Take(batch);
    for (int row = 0; row < std::ssize(values); ++row)
        ASSERT_EQ(column.ValueAt(row), values[row]) << row;
}

TEST(PaintRule, ComparesTheCellAsAValueOfItsOwnType)
{
    const std::tuple<CGridField, DbValue, QString, QString, bool> cases[] = {
        {Cost, 100.004, ">", "100", true},
        {Cost, 100, ">=", "100,001", false},
        {Cost, DbValue(), "<>", "100", false},
        {Flag, 1, "=", "1", true},
        {Integer, "текст", "<>", "1", false},
        {Duration, 61, ">", "00:01:00", true},
        {Time, TimeOfDay{18h + 1s}, "=", "18:00:01", true},
        {Date, At("2026-12-26"), "<=", "25.12.2026", false},
        {Text, "Иванов", "=", "иванов", false},
        {Text, "10", ">", "9", false},
    };
    for (const auto& [field, cell, condition, text, matches] : cases)
    {
        CGridPaintRule rule{.condition = condition};
        rule.SetValueFromText(field, text);
        EXPECT_EQ(rule.Matches(cell), matches) << rule.Description();
    }
}

} // namespace
} // namespace velmora::grid
