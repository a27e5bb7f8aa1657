#include "tools/exchange/graph/LineLoad.h"

#include "common/db/DbConnection.h"
#include "tools/exchange/graph/FullLoadAccumulator.h"

#include <QCollator>

#include <algorithm>
#include <set>
#include <unordered_map>

namespace velmora {
namespace {

struct CallSums
{
    /// In the order of their first calls.
    std::vector<DayLoadProfile> lines;
    FullLoadAccumulator fullLoad;
    std::set<DateTime> days;
};

CallSums SumUp(DbRecordset calls, const GraphParameters& parameters)
{
    const int dateField = calls.GetFieldIndex("CallDate");
    const int timeField = calls.GetFieldIndex("CallTime");
    const int durationField = calls.GetFieldIndex("Duration");
    const int lineField = calls.GetFieldIndex(parameters.lineType == LineType::Trunk ? "Trunk" : "Ext");

    CallSums sums;
    std::unordered_map<std::string, std::size_t> lineNumbers;
    for (const DbRecordset& call : calls)
    {
        const DateTime day = call.GetDateTime(dateField);
        if (parameters.IsWeekend(day))
            continue;
        sums.days.insert(sums.days.end(), day);

        const auto [line, isNew] = lineNumbers.try_emplace(std::string(call.GetUtf8(lineField)), sums.lines.size());
        if (isNew)
            sums.lines.push_back({"Линия " + QString::fromStdString(line->first)});

        // The accumulators index the seconds of one day. A time past its end, which a text in SQLite may hold, is read
        // as the time that it comes to on the next day, as a date with that time is.
        const TimeOfDay start = TimeOfDayOf(DayZero + call.GetTime(timeField).sinceMidnight);
        const seconds duration(call.GetIntOrZero(durationField));
        sums.lines[line->second].AddCall(start, duration);
        sums.fullLoad.AddCall(line->second, day, start, duration);
    }
    return sums;
}

} // namespace

std::vector<DayLoadProfile> ReadLineLoad(DbConnection& db, const QString& query, const GraphParameters& parameters)
{
    auto [profiles, fullLoad, days] = SumUp(db.OpenRecordset(query, {}, DbFetch::Stream), parameters);
    if (profiles.empty())
        return {};
    std::ranges::sort(profiles, QCollator(QLocale(QLocale::Russian)), &DayLoadProfile::name);

    DayLoadProfile chance{"Вероятность полной загрузки всех линий"};
    DayLoadProfile full{"Полная загрузка всех линий"};
    DayLoadProfile mean{"Средняя загрузка всех линий"};
    chance.cells.fill(1);
    for (DayLoadProfile& line : profiles)
    {
        line.DivideBy(days.size());
        chance.Multiply(line);
        mean.Add(line);
    }
    mean.DivideBy(profiles.size());
    fullLoad.FillProfile(full);
    full.DivideBy(days.size());

    profiles.insert(profiles.end(), {chance, full, mean});
    for (DayLoadProfile& profile : profiles)
        profile.ComputeAverages(parameters.workingTime);
    return std::move(profiles);
}

} // namespace velmora
