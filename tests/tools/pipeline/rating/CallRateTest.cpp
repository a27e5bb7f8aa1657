#include "common/db/DbTransaction.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/rating/VLMCallRate.h"

namespace velmora {
namespace {

using test::At;

TEST(ProfileData, ChargesWholeIntervalsAfterTheFreeAndTheMinimumTime)
{
    const VLMProfileData profile{.freeTime = 3s, .minTime = 20s, .tariffInterval = 60s, .truncatedTime = 10s};
    for (const auto& [duration, charged] :
         {std::pair{3s, 0s}, {4s, 20s}, {20s, 60s}, {60s, 60s}, {69s, 60s}, {70s, 120s}})
        EXPECT_EQ(profile.ChargedDuration(duration), charged) << duration.count();
    EXPECT_EQ(VLMProfileData{}.ChargedDuration(61s), 61s);
}

TEST(TimeBand, MayPassMidnightCoverTheDayOrBeAbsent)
{
    for (const auto& [begin, end, time, inside] : {std::tuple{20h, 8h, 20h, true},
                                                   {20h, 8h, 0h, true},
                                                   {20h, 8h, 8h, false},
                                                   {8h, 20h, 8h, true},
                                                   {8h, 20h, 20h, false},
                                                   {8h, 8h, 3h, true},
                                                   {0h, 0h, 3h, false}})
        EXPECT_EQ((TimeBand{{begin}, {end}}).Contains({time}), inside)
            << begin.count() << ' ' << end.count() << ' ' << time.count();
}

/// Works on the example tariffs of a new database, where zone 3 is long-distance and holds the code "7".
class CallRate : public test::DatabaseTest
{
protected:
    static VLMCall LongDistanceCall(const char* start = "2024-05-15 12:00:00")
    {
        return {.start = At(start),
                .duration = 90s,
                .direction = CallDirection::Outgoing,
                .operatorId = 1,
                .category = CallCategory::LongDistance,
                .isdn = "78121234567",
                .hasCode = true};
    }

    static VLMCall Rate(VLMCall call)
    {
        VLMRefbookManager books;
        VLMCallRate rate;
        rate.Init(books);
        rate.ProcessCall(call);
        return call;
    }
};
VLM_ON_BOTH_ENGINES(CallRate);

TEST_P(CallRate, AppliesRateMultiplierAdditionAndVat)
{
    Db().Run(R"(
        UPDATE [zone_tariff] SET [Tariff] = 1.5, [CurrencyId] = 2, [ProfileId] = 2 WHERE [ZoneId] = 3;
        UPDATE [profile_data] SET [Multiplier] = 1.1, [Addition] = 0.5;
        INSERT INTO [currency_rate] ([CurrencyId], [DateFrom], [Rate]) VALUES (2, '2024-05-01', 2), (2, '2024-05-15 09:00:00', 9))");

    VLMCall call = LongDistanceCall();
    EXPECT_DOUBLE_EQ(Rate(call).cost, 5.45);
    EXPECT_DOUBLE_EQ(Rate(call).vatAmount, 1.09);
    call.duration = 0s;
    EXPECT_DOUBLE_EQ(Rate(call).cost, 0.5);
    call.direction = CallDirection::Incoming;
    EXPECT_EQ(Rate(call).cost, 0);
}

TEST_P(CallRate, ChoosesThePriceByTheDayAndTheHour)
{
    Db().Run(R"(
        INSERT INTO [zone_tariff] ([ZoneId], [CurrencyId], [ProfileId], [DateFrom], [Tariff], [SoftTariff], [NightTariff],
                                   [SaturdayTariff], [SundayTariff], [HolidayTariff]) VALUES
            (3, 1, 1, '2024-05-01 18:00:00', 10, 20, 30, 40, NULL, 60), (3, 1, 1, '2024-05-01 19:00:00', 99, 99, 99, 99, 99, 99);
        UPDATE [profile_data] SET [NightTimeBegin] = '22:00:00';
        INSERT INTO [holiday] ([OperatorId], [Day], [Month], [Year]) VALUES (1, 11, 5, NULL), (1, 13, 5, 2024), (2, 14, 5, 0))");

    using enum ChargePeriod;
    for (const auto& [start, period, price] : {std::tuple{"2024-04-30 12:00:00", Normal, 4},
                                               {"2024-05-01 09:00:00", Normal, 10},
                                               {"2024-05-02 22:30:00", Soft, 20},
                                               {"2024-05-02 07:59:59", Night, 30},
                                               {"2024-05-04 03:00:00", Saturday, 40},
                                               {"2024-05-05 03:00:00", Sunday, 10},
                                               {"2024-05-11 03:00:00", Holiday, 60},
                                               {"2024-05-13 12:00:00", Holiday, 60},
                                               {"2025-05-13 12:00:00", Normal, 10},
                                               {"2024-05-14 12:00:00", Normal, 10}})
    {
        const CallRating rating = Rate(LongDistanceCall(start)).rating;
        EXPECT_EQ(rating.chargePeriod, period) << start;
        EXPECT_EQ(rating.usedTariff, price) << start;
    }
}

TEST_P(CallRate, ACallWithinTheAreaGoesByItsExactCodeElseByTheAreaCode)
{
    Db().Run("INSERT INTO [zone_code] ([ZoneId], [Full_code]) VALUES (4, '749622')");
    VLMCall call = LongDistanceCall();
    call.category = CallCategory::Area;
    for (const auto& [region, price] : {std::pair{"22", 1.5}, {"223", 2.0}})
    {
        const VLMCode code{.countryCode = "7", .cityCode = "496", .regionCode = region};
        call.telCode = &code;
        EXPECT_EQ(Rate(call).rating.usedTariff, price) << region;
    }
}

TEST_P(CallRate, WhateverIsMissingLeavesTheCallUnpricedWithItsError)
{
    const auto expectUnpriced = [](const VLMCall& call, const char* message) {
        ASSERT_EQ(call.errors.size(), 1U) << message;
        EXPECT_EQ(call.errors[0].message, message);
        EXPECT_EQ(std::pair(call.cost, call.vatAmount), std::pair(0.0, 0.0)) << message;
    };

    for (const auto& [change, message] :
         {std::pair{"DELETE FROM [zone_code] WHERE [ZoneId] = 3", "Не найдена тарифная зона."},
          {"UPDATE [zone_tariff] SET [DateFrom] = '2024-05-16' WHERE [ZoneId] = 3",
           "Не найден ценовой интервал на дату звонка."},
          {"UPDATE [zone_tariff] SET [Tariff] = NULL", "Не найден ценовой интервал на дату звонка."},
          {"UPDATE [zone_tariff] SET [CurrencyId] = NULL", "Не найдена валюта"},
          {"DELETE FROM [currency_rate] WHERE [CurrencyId] = 1", "Не найден курс валюты"},
          {"UPDATE [currency_rate] SET [Rate] = NULL", "Не найден курс валюты"},
          {"DELETE FROM [profile_data] WHERE [ProfileId] = 1", "Не найдены данные профайла"},
          {"DELETE FROM [vat] WHERE [OperatorId] = 1", "Не найдена ставка налога"},
          {"UPDATE [vat] SET [Vat] = NULL", "Не найдена ставка налога"}})
    {
        const DbTransaction undone(Db());
        Db().Run(change);
        expectUnpriced(Rate(LongDistanceCall()), message);
    }

    VLMCall call = LongDistanceCall();
    call.hasCode = false;
    expectUnpriced(Rate(call), "Неправильный формат набранного номера.");
}

} // namespace
} // namespace velmora
