#include "demo/office/CallGenerator.h"

#include "demo/office/Office.h"

#include <QDateTime>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>

namespace velmora::demo {
namespace {

using Direction = OfficeCall::Direction;

/// The standard fixes the engine's numbers but not what its distributions make of them, so they are not used.
class Dice
{
public:
    explicit Dice(DateTime day)
        : m_engine(static_cast<unsigned>(std::chrono::floor<days>(day).time_since_epoch().count()))
    {}

    /// Both ends included.
    int Between(int low, int high)
    {
        return low + static_cast<int>(m_engine() % static_cast<unsigned>(high - low + 1));
    }
    bool Chance(int percent) { return Between(1, 100) <= percent; }

    template <typename Items, typename Weight>
    const auto& Pick(const Items& items, Weight weight)
    {
        const auto add = [&weight](int sum, const auto& item) { return sum + std::invoke(weight, item); };
        int rest = Between(1, std::accumulate(std::begin(items), std::end(items), 0, add));
        return *std::ranges::find_if(items, [&](const auto& item) { return (rest -= std::invoke(weight, item)) <= 0; });
    }

private:
    std::mt19937 m_engine;
};

struct Destination
{
    const char* country;
    const char* city;
    int share;
};

constexpr Destination Destinations[] = {
    {"7", "495", 300}, {"7", "499", 120}, {"7", "496", 50}, {"7", "916", 70}, {"7", "926", 70}, {"7", "903", 60},
    {"7", "977", 20},  {"7", "812", 60},  {"7", "342", 25}, {"7", "383", 20}, {"7", "831", 20}, {"7", "843", 20},
    {"7", "861", 15},  {"7", "863", 15},  {"7", "846", 10}, {"7", "473", 10}, {"7", "423", 5},  {"7", "800", 10},
    {"375", "17", 8},  {"77", "27", 6},   {"49", "30", 4},  {"86", "21", 4},  {"90", "212", 3}, {"374", "10", 2},
};

struct Hour
{
    int hour;
    int share;
};

constexpr Hour Hours[] = {{7, 1},   {8, 4},   {9, 18},  {10, 28}, {11, 30}, {12, 22}, {13, 10}, {14, 22},
                          {15, 26}, {16, 24}, {17, 16}, {18, 7},  {19, 3},  {20, 1},  {23, 1}};

PhoneNumber OtherParty(Dice& dice)
{
    if (dice.Chance(35))
        return dice.Pick(Contacts(), [](const Contact& contact) { return contact.number.country == "7" ? 5 : 1; })
            .number;
    const Destination& destination = dice.Pick(Destinations, &Destination::share);
    return {destination.country, destination.city, QString::number(dice.Between(5550200, 5559999))};
}

/// Most calls are short, and a few go on and on.
seconds TalkTime(Dice& dice)
{
    const int longest = dice.Chance(70) ? 150 : dice.Chance(85) ? 480 : 1800;
    return seconds(dice.Between(3, longest));
}

OfficeCall NewCall(Dice& dice, DateTime day)
{
    OfficeCall call;
    call.start = day + hours(dice.Pick(Hours, &Hour::share).hour);
    call.start += minutes(dice.Between(0, 59));
    const Employee& employee = dice.Pick(Employees(), &Employee::activity);
    call.ext = employee.ext;
    call.duration = TalkTime(dice);

    if (dice.Chance(12))
    {
        call.direction = Direction::Internal;
        call.number = dice.Pick(Employees(), [&](const Employee& other) { return other.ext != call.ext ? 1 : 0; }).ext;
        return call;
    }

    const PhoneNumber other = OtherParty(dice);
    call.direction = dice.Chance(38) ? Direction::Incoming : Direction::Outgoing;
    const bool overVoip = call.direction == Direction::Outgoing && other.country != "7";
    call.trunk = dice.Pick(Trunks(), [overVoip](const Trunk& trunk) { return trunk.isVoip == overVoip ? 1 : 0; }).name;
    call.number = other.Dialled();
    if (call.direction == Direction::Incoming)
    {
        const bool missed = dice.Chance(8);
        call.ring = seconds(missed ? dice.Between(15, 50) : dice.Between(1, 14));
        if (missed)
            call.duration = 0s;
        if (dice.Chance(3))
            call.number.clear();
    }
    else if (dice.Chance(4))
    {
        const auto hasCode = [](const Employee& visitor) { return visitor.accountCode.isEmpty() ? 0 : 1; };
        call.accountCode = dice.Pick(Employees(), hasCode).accountCode;
    }
    return call;
}

QString TwoDigits(qint64 number)
{
    return QString("%1").arg(number, 2, 10, QChar('0'));
}

} // namespace

std::vector<OfficeCall> CallsOfDay(DateTime day)
{
    constexpr int Friday = 5;
    Dice dice(day);
    const int count = DayOfWeek(day) <= Friday ? dice.Between(120, 180) : dice.Between(8, 20);

    std::map<std::pair<DateTime, QString>, OfficeCall> byStartAndExt;
    for (int i = 0; i < count; ++i)
    {
        const OfficeCall call = NewCall(dice, TruncateToDay(day));
        byStartAndExt.try_emplace({call.start, call.ext}, call);
    }

    std::vector<OfficeCall> calls;
    calls.reserve(byStartAndExt.size());
    for (const auto& [key, call] : byStartAndExt)
        calls.push_back(call);
    return calls;
}

QString SmdrLine(const OfficeCall& call)
{
    const bool incoming = call.direction == Direction::Incoming;
    const bool internal = call.direction == Direction::Internal;
    const QString number = (incoming ? "<I>" : internal ? "EXT" : "") + call.number;
    const QString ring = QString("%1'%2").arg(call.ring / 1min).arg(TwoDigits(call.ring.count() % 60));
    const QString duration = QString("%1:%2'%3")
                                 .arg(TwoDigits(call.duration / 1h), TwoDigits(call.duration / 1min % 60),
                                      TwoDigits(call.duration.count() % 60));
    return QString("%1 %2 %3 %4 %5 %6 %7 %8 ")
        .arg(ToQDateTime(call.start).toString("dd/MM/yy HH:mm  "))
        .arg(call.ext, 5)
        .arg(call.trunk, 2)
        .arg(number, -25)
        .arg(incoming ? ring : "", 4)
        .arg(internal ? "" : duration, 8)
        .arg(call.accountCode, -10)
        .arg(incoming && call.duration == 0s ? "NA" : "", 2);
}

} // namespace velmora::demo
