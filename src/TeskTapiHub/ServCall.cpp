#include "TeskTapiHub/ServCall.h"

#include "TeskTapiHub/PrefixMaps.h"
#include "common/db/DbConnection.h"
#include "cti/Telegram.h"

#include <algorithm>

namespace velmora::hub {
namespace {

namespace param = cti::param;

/// Clients see the beginning of a longer comment; the whole of it is stored.
constexpr qsizetype MaxCommentInEvent = 2000;
/// The server controls every call that it sees.
constexpr int OwnerPrivilege = 0;

QString FirstNotEmpty(std::initializer_list<QString> texts)
{
    const auto found = std::ranges::find_if_not(texts, &QString::isEmpty);
    return found == texts.end() ? QString() : *found;
}

std::optional<DateTime> TimeOf(const std::optional<CallMoment>& moment)
{
    return moment ? std::optional(moment->wallClock) : std::nullopt;
}

/// Rounded to the nearest second, halves up: std::chrono::round would take 2.5 s to 2.
seconds Between(Clock::Tick from, Clock::Tick to)
{
    return std::chrono::floor<seconds>(to - from + 500ms);
}

} // namespace

void CServCall::Update(const CallInfo& report, const PrefixMaps& prefixes)
{
    info = report;
    for (CallParty* party : {&info.caller, &info.called, &info.connected, &info.redirecting})
        *party = {prefixes.ApplyPrefixMap(party->number), prefixes.ApplyPrefixMap(party->name)};
    if (info.state == CallState::Connected && !connected)
        connected = CallMoment::Now();
    if (info.state == CallState::Disconnected && !disconnected)
        disconnected = report.endedAt.value_or(CallMoment::Now());
    if (!IsOnCoLine())
        SetExt(ExtensionInName(info.address));
}

void CServCall::DetermineParties(const PrefixMaps& prefixes, const NumberAnalysis& analysis)
{
    const bool incoming = IsIncoming(info.origin);
    QString other = incoming                              ? info.caller.number
                    : info.origin == CallOrigin::Outbound ? info.called.number
                                                          : QString();
    if (IsOnCoLine())
    {
        const bool fromInside = analysis.IsInternal(info.caller.number);
        SetExt(fromInside ? info.caller.number : info.called.number);
        other = fromInside ? info.called.number : info.caller.number;
    }

    other = FirstNotEmpty({other, info.connected.number, info.redirecting.number});
    if (incoming && !other.isEmpty())
        other = prefixes.ReplaceCallerIdPrefix(other);
    other = FirstNotEmpty({other, number.dialNumber, requestedNumber});
    if (other != number.dialNumber)
    {
        number = analysis.Analyse(other);
        names.reset();
    }
}

void CServCall::SetExt(const QString& own)
{
    if (std::exchange(ext, own) != own)
        abonentId.reset();
}

bool CServCall::IsOnCoLine() const
{
    return IsCoLine(info.address);
}

void CServCall::LookUp(DbConnection& db)
{
    if (!names)
        names = FindInPhonebook(db, number);
    if (!abonentId)
        abonentId = FindAbonent(db, ext);
}

bool CServCall::IsWorthStoring() const
{
    return !IsOnCoLine() && (info.trunk >= 0 || !number.dialNumber.isEmpty());
}

seconds CServCall::TalkSeconds() const
{
    return connected && disconnected ? Between(connected->tick, disconnected->tick) : 0s;
}

seconds CServCall::RingSeconds() const
{
    const std::optional<CallMoment>& end = connected ? connected : disconnected;
    return end ? Between(offered.tick, end->tick) : 0s;
}

void CServCall::SaveToDb(DbConnection& db) const
{
    db.Run("p_save_cti_call", {{"@GUID", guid},
                               {"@CallDateTime", offered.wallClock},
                               {"@CallDate", TruncateToDay(offered.wallClock)},
                               {"@CallTime", TimeOfDayOf(offered.wallClock)},
                               {"@Duration", TalkSeconds()},
                               {"@Ring", RingSeconds()},
                               {"@TOrigin", info.origin},
                               {"@TCallPrivilege", OwnerPrivilege},
                               {"@TCallId", info.id},
                               {"@TEventCause", info.cause},
                               {"@TReason", info.reason},
                               {"@TRelatedCallId", info.relatedId},
                               {"@TTrunk", IdOrNull(info.trunk)},
                               {"@TTreatment", std::nullopt},
                               {"@TAppSpecific", 0},
                               {"@TFlags", 0},
                               {"@Ext", ext},
                               {"@DialNumber", number.dialNumber},
                               {"@PhoneNumber", number.phoneNumber},
                               {"@ISDN", number.isdn},
                               {"@PhonebookId", IdOrNull(names ? names->phonebookId : 0)},
                               {"@TelCodeId", IdOrNull(number.telCodeId)},
                               {"@CallCategoryId", number.category},
                               {"@ProcessingId", 0},
                               {"@AbonentId", IdOrNull(abonentId.value_or(0))},
                               {"@Note", comment}});
}

void CServCall::FillTelegram(cti::CTelegram& event) const
{
    event.SetParam(param::CallGuid, guid);
    event.SetParamDate(param::OfferTime, offered.wallClock);
    event.SetParamDate(param::ConnectTime, TimeOf(connected));
    event.SetParamDate(param::DisconnectTime, TimeOf(disconnected));
    event.SetParamInt(param::IsCo, IsOnCoLine());
    event.SetParamInt(param::CallState, info.state);
    event.SetParamInt(param::EventCause, info.cause);
    event.SetParamInt(param::CallPrivilege, OwnerPrivilege);
    event.SetParamInt(param::CallId, info.id);
    event.SetParamInt(param::Trunk, info.trunk);
    event.SetParamInt(param::Origin, info.origin);
    event.SetParamInt(param::Reason, info.reason);
    event.SetParamInt(param::RelatedCallId, info.relatedId);
    event.SetParam(param::UserComment, FitForMessage(comment, MaxCommentInEvent));
    for (const auto& [name, text] : {std::pair{param::AddressName, info.address},
                                     {param::Ext, ext},
                                     {param::CallerIdName, info.caller.name},
                                     {param::CallerIdNumber, info.caller.number},
                                     {param::CalledIdName, info.called.name},
                                     {param::CalledIdNumber, info.called.number},
                                     {param::ConnectedIdName, info.connected.name},
                                     {param::ConnectedIdNumber, info.connected.number},
                                     {param::RedirectingIdName, info.redirecting.name},
                                     {param::RedirectingIdNumber, info.redirecting.number}})
        event.SetParam(name, FitForMessage(text));

    // The message has room for more than the exchange tells.
    for (const QStringView name : {param::CallCountryCode, param::Treatment})
        event.SetParamInt(name, 0);
    for (const QStringView name : {param::RedirectionIdName, param::RedirectionIdNumber, param::CalledPartyFriendlyName,
                                   param::Comment, param::DisplayableAddress, param::CallingPartyId})
        event.SetParam(name, {});
}

void CServCall::FillParty(cti::CTelegram& event) const
{
    const PartyNames known = names.value_or(PartyNames());
    event.SetParamInt(param::PhonebookId, known.phonebookId);
    event.SetParamInt(param::CategoryId, known.categoryId);
    event.SetParamInt(param::AbonentId, abonentId.value_or(0));
    for (const auto& [name, text] : {std::pair{param::PhonebookName, known.contact},
                                     {param::CompanyName, known.company},
                                     {param::CategoryName, known.category},
                                     {param::CountryName, known.country},
                                     {param::CityName, known.city},
                                     {param::RegionName, known.region},
                                     {param::CountryCode, number.countryCode},
                                     {param::CityCode, number.cityCode},
                                     {param::RegionCode, number.regionCode},
                                     {param::PhoneNumber, number.phoneNumber},
                                     {param::DialNumber, number.dialNumber}})
        event.SetParam(name, FitForMessage(text));
}

QString ExtensionInName(QStringView lineName)
{
    QString digits = DigitsOf(lineName);
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

bool IsCoLine(QStringView lineName)
{
    return lineName.startsWith(u"CO");
}

QString FitForMessage(QString text, qsizetype maxLength)
{
    text.truncate(maxLength);
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && !QStringView(u"\t\r\n").contains(c); });
    return text;
}

} // namespace velmora::hub
