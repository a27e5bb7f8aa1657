#include "tools/pipeline/rating/VLMCallRate.h"

#include "common/db/DbException.h"
#include "tools/pipeline/books/VLMRefbookManager.h"

namespace velmora {
namespace {

constexpr double MinutesPerSecond = 1.0 / 60;
constexpr double OnePerCent = 0.01;
constexpr const char* NoTariffText = "Не найден ценовой интервал на дату звонка.";

} // namespace

void VLMCallRate::Init(VLMRefbookManager& books)
{
    books.ZoneCodes();
    books.CodeTariffs();
    books.ZoneTariffs();
    books.ProfileDataCollection();
    books.Holidays();
    books.Vats();
    m_books = &books;
}

void VLMCallRate::ProcessCall(VLMCall& call)
{
    try
    {
        Price(call);
    }
    catch (const DbException&)
    {
        call.pendingLookups.push_back([this](VLMCall& later) {
            later.rating = {};
            later.cost = later.vatAmount = 0;
            Price(later);
        });
    }
    ProcessChildren(call);
}

void VLMCallRate::Price(VLMCall& call)
{
    if (call.IsData() && call.isProcess && call.direction == CallDirection::Outgoing)
    {
        if (const QString obstacle = Rate(call); !obstacle.isEmpty())
            call.AddError({.severity = VLMError::Severity::Error, .source = "CallRate", .message = obstacle});
    }
}

void VLMCallRate::Flush(FlushReason reason)
{
    if (m_books)
        m_books->CurrencyRates().Refresh();
    CVLMCallProcessor::Flush(reason);
}

QString VLMCallRate::Rate(VLMCall& call)
{
    if (!m_books)
        return InitFailedText;
    if (!call.hasCode && call.category != CallCategory::Local && call.category != CallCategory::Area)
        return "Неправильный формат набранного номера.";

    CallRating& rating = call.rating;
    const VLMZoneCode* zoneCode = FindZoneCode(call);
    if (!zoneCode)
        return "Не найдена тарифная зона.";
    rating.zoneCodeId = zoneCode->id;

    const VLMTariff* tariff = ChooseTariff(call, *zoneCode);
    if (!tariff)
        return NoTariffText;
    if (tariff->currencyId == 0)
        return "Не найдена валюта";

    const auto currency = m_books->CurrencyRates().FindRate(tariff->currencyId, call.start);
    if (!currency)
        return "Не найден курс валюты";
    rating.currencyRateId = currency->id;

    const VLMProfileData* profile = m_books->ProfileDataCollection().FindProfileData(tariff->profileId, call.start);
    if (!profile)
        return "Не найдены данные профайла";
    rating.profileDataId = profile->id;
    rating.chargedDuration = profile->ChargedDuration(call.duration);
    rating.chargePeriod = FindChargePeriod(call, *profile);

    const auto price = tariff->PriceIn(rating.chargePeriod);
    if (!price)
        return NoTariffText;
    rating.usedTariff = *price;

    const auto vat = m_books->Vats().FindVat(call.operatorId, call.start);
    if (!vat)
        return "Не найдена ставка налога";

    // The order of the operations is fixed, so that a call rated anew costs the same to the last bit.
    const double timeCost =
        *price * MinutesPerSecond * static_cast<double>(rating.chargedDuration.count()) * currency->rate;
    rating.multiplier = profile->multiplier;
    rating.addition = profile->addition;
    call.cost = profile->multiplier * timeCost + profile->addition;
    call.vatAmount = *vat * call.cost * OnePerCent;
    return {};
}

const VLMZoneCode* VLMCallRate::FindZoneCode(const VLMCall& call)
{
    const VLMZoneCodes& codes = m_books->ZoneCodes();
    switch (call.category)
    {
    case CallCategory::Local:
        return codes.FindZoneCode(VLMZoneCodes::Local, call.operatorId);
    case CallCategory::Area:
        if (const VLMZoneCode* own =
                call.telCode ? codes.FindZoneCodeExact(call.telCode->FullCode(), call.operatorId) : nullptr)
            return own;
        return codes.FindZoneCode(VLMZoneCodes::Area, call.operatorId);
    default:
        return codes.FindZoneCode(call.isdn, call.operatorId);
    }
}

const VLMTariff* VLMCallRate::ChooseTariff(VLMCall& call, const VLMZoneCode& zoneCode)
{
    if (const VLMTariff* tariff = m_books->CodeTariffs().FindCodeTariff(zoneCode.id, call.start))
    {
        call.rating.codeTariffId = tariff->id;
        return tariff;
    }
    if (const VLMTariff* tariff = m_books->ZoneTariffs().FindZoneTariff(zoneCode.zoneId, call.start))
    {
        call.rating.zoneTariffId = tariff->id;
        return tariff;
    }
    return nullptr;
}

ChargePeriod VLMCallRate::FindChargePeriod(const VLMCall& call, const VLMProfileData& profile)
{
    const std::chrono::weekday weekday(std::chrono::floor<days>(call.start));
    if (m_books->Holidays().FindHoliday(call.start, call.operatorId))
        return ChargePeriod::Holiday;
    if (weekday == std::chrono::Sunday)
        return ChargePeriod::Sunday;
    if (weekday == std::chrono::Saturday)
        return ChargePeriod::Saturday;
    if (profile.softTime.Contains(call.Time()))
        return ChargePeriod::Soft;
    if (profile.nightTime.Contains(call.Time()))
        return ChargePeriod::Night;
    return ChargePeriod::Normal;
}

} // namespace velmora
