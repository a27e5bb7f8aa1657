#include "tools/exchange/graph/LineLoad.h"

#include "GraphCalls.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "tools/exchange/graph/FullLoadAccumulator.h"

#include <numeric>

namespace velmora::test {
namespace {

using testing::DoubleEq;
using testing::ElementsAre;

class LineLoad : public DatabaseTest
{
protected:
    QStringList Names(const GraphParameters& parameters) const
    {
        QStringList names;
        for (const DayLoadProfile& profile : ReadLineLoad(Db(), AllCalls, parameters))
            names << profile.name;
        return names;
    }
};
VLM_ON_BOTH_ENGINES(LineLoad);

TEST_P(LineLoad, GivesTheSharesWorkedOutByHand)
{
    AddCall(At("2024-05-16 10:00:00"), 60s, "9");
    AddCall(At("2024-05-16 10:00:30"), 30s, "10");
    AddCall(At("2024-05-17 10:00:00"), 60s, "9");
    AddCall(At("2024-05-18 10:00:00"), 60s, "10"); // a Saturday

    std::vector<double> atTen;
    for (const DayLoadProfile& profile : ReadLineLoad(Db(), AllCalls, {}))
    {
        atTen.push_back(profile.cells[600]);
        EXPECT_DOUBLE_EQ(profile.dayAverage, atTen.back() / 1440);
        EXPECT_DOUBLE_EQ(profile.workingAverage, atTen.back() / 540);
    }
    EXPECT_THAT(atTen, ElementsAre(0.25, 1, 0.25, 0.25, 0.625));
    EXPECT_THAT(Names({}), ElementsAre("Линия 10", "Линия 9", "Вероятность полной загрузки всех линий",
                                       "Полная загрузка всех линий", "Средняя загрузка всех линий"));
}

TEST_P(LineLoad, TakesTheLinesAndDaysOfTheParameters)
{
    AddCall(At("2024-05-19 10:00:00"), 60s, {}, "205"); // a Sunday

    EXPECT_THAT(Names({}), testing::IsEmpty());
    EXPECT_EQ(Names({.weekend = {}}).value(0), "Линия ");
    EXPECT_EQ(Names({.lineType = LineType::Extension, .weekend = {}}).value(0), "Линия 205");
}

TEST_P(LineLoad, TakesAStoredTimePastTheDaysEndForTheTimeItComesTo)
{
    // A file without the triggers that keep its times in one form holds any text; PostgreSQL's time of day runs up to
    // 24:00:00.
    const bool isFile = GetParam() == DbKind::Sqlite;
    const auto [stored, meant] = isFile ? std::pair{"25:00:30", 1h + 30s} : std::pair{"24:00:00", seconds(0)};
    AddCall(At("2024-05-16 10:00:00"), 60s, "9");
    if (isFile)
        Db().Run("DROP TRIGGER [pbx_call_dates_on_update]");
    Db().Run(QString("UPDATE [pbx_call] SET [CallTime] = '%1'").arg(stored));

    const std::vector<DayLoadProfile> profiles = ReadLineLoad(Db(), AllCalls, {});
    ASSERT_EQ(profiles.size(), 4);
    const DayLoadProfile& full = profiles[2];
    const auto minute = static_cast<std::size_t>(meant / 1min);
    EXPECT_DOUBLE_EQ(std::accumulate(full.cells.begin(), full.cells.end(), 0.0), 1) << stored;
    EXPECT_DOUBLE_EQ(full.cells[minute], (60s - meant % 1min) / 60.0s) << stored;
    EXPECT_EQ(profiles[0].cells[minute], 1) << stored;
}

TEST(DayLoad, CallsAndTheWorkingTimeRunThroughMidnight)
{
    DayLoadProfile profile;
    profile.AddCall({23h + 59min + 30s}, 90s);
    profile.AddCall({12h}, -5s);
    EXPECT_EQ(profile.cells.back(), 1);
    EXPECT_EQ(profile.cells.front(), 0.5);

    for (const auto& [start, end, average] : {std::tuple{23h, 1h, 1.5 / 120}, {1h, 23h, 0.0}, {0h, 0h, 0.0}})
    {
        profile.ComputeAverages({{start}, {end}});
        EXPECT_DOUBLE_EQ(profile.workingAverage, average) << start.count();
    }
}

TEST(FullLoad, CountsTheDaysOnWhichEveryLineWasBusy)
{
    constexpr int Days = 300;
    const DateTime first = At("2024-01-01");
    FullLoadAccumulator accumulator;
    accumulator.AddCall(0, first, {0h}, 48h); // the other line is not known yet
    for (int day = 1; day <= Days; ++day)
    {
        // Overlapping calls do not stand in for the other line.
        accumulator.AddCall(0, first + days(day), {23h + 58min}, 3min + 15s);
        accumulator.AddCall(0, first + days(day), {23h + 58min}, 30s);
        accumulator.AddCall(1, first + days(day), {23h + 59min}, 10min);
    }
    accumulator.AddCall(1, first + days(Days + 1), {0h}, 24h);

    DayLoadProfile full;
    accumulator.FillProfile(full);
    EXPECT_THAT((std::array{full.cells[1438], full.cells[1439], full.cells[0], full.cells[1], full.cells[2]}),
                ElementsAre(0, Days, Days, DoubleEq(Days / 4.0), 0));
}

} // namespace
} // namespace velmora::test
