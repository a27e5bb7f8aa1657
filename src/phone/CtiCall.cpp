#include "phone/CtiCall.h"

#include "common/Format.h"
#include "common/Text.h"
#include "common/db/DbRecordset.h"
#include "cti/Telegram.h"
#include "phone/CustomField.h"
#include "phone/IdNameMap.h"

#include <algorithm>

namespace velmora::phone {
namespace {

/// Never negative, as the two clocks agree only to about a second.
seconds Elapsed(std::optional<DateTime> from, DateTime to)
{
    return from ? std::max(to - *from, 0s) : 0s;
}

} // namespace

void CCtiCall::UpdateFromTelegram(const cti::CTelegram& event, const NameTables& names)
{
    namespace param = cti::param;

    m_guid = event.GetParamGuid(param::CallGuid);
    m_ext = event.GetParam(param::Ext);
    m_state = event.GetParamEnum<CallState>(param::CallState);
    m_offerTime = event.GetParamDate(param::OfferTime);
    m_connectTime = event.GetParamDate(param::ConnectTime);
    m_disconnectTime = event.GetParamDate(param::DisconnectTime);

    m_origin = event.GetParamEnum<CallOrigin>(param::Origin);
    m_trunk = event.GetParamInt(param::Trunk);
    m_originName = names.callOriginNames.Lookup(event.GetParamInt(param::Origin));
    m_reasonName = names.callReasonNames.Lookup(event.GetParamInt(param::Reason));

    m_dialNumber = event.GetParam(param::DialNumber);
    m_phoneNumber = event.GetParam(param::PhoneNumber);
    m_countryCode = event.GetParam(param::CountryCode);
    m_cityCode = event.GetParam(param::CityCode);
    m_regionCode = event.GetParam(param::RegionCode);
    SetLocation(event.GetParam(param::CityName), event.GetParam(param::RegionName), event.GetParam(param::CountryName));

    m_comment = event.GetParam(param::UserComment);
    m_phonebookId = event.GetParamInt(param::PhonebookId);
    NameContact(event.GetParam(param::PhonebookName), event.GetParam(param::CompanyName),
                event.GetParam(param::CategoryName), names);
}

void CCtiCall::LoadFromJournal(const DbRecordset& row, const NameTables& names,
                               std::span<const CustomField> customFields)
{
    m_guid = row.GetString("GUID");
    m_ext = row.GetString("Ext");
    m_state = CallState::Disconnected;

    const seconds talk(row.GetIntOrZero("Duration"));
    m_offerTime = row.GetDateTime("CallDateTime");
    const DateTime endOfRinging = *m_offerTime + seconds(row.GetIntOrZero("Ring"));
    m_connectTime = talk > 0s ? std::optional(endOfRinging) : std::nullopt;
    m_disconnectTime = endOfRinging + talk;

    m_origin = static_cast<CallOrigin>(row.GetIntOrZero("TOrigin"));
    m_trunk = row.GetIntOrZero("TTrunk");
    m_originName = row.GetString("TOriginName");
    m_reasonName = row.GetString("TReasonName");

    m_dialNumber = row.GetString("DialNumber");
    m_phoneNumber = row.GetString("PhoneNumber");
    m_countryCode = row.GetString("Country_code");
    m_cityCode = row.GetString("City_code");
    m_regionCode = row.GetString("Region_code");
    SetLocation(row.GetString("CityName"), row.GetString("RegionName"), row.GetString("CountryName"));

    m_comment = row.GetString("Note");
    m_phonebookId = row.GetIntOrZero("PhonebookId");
    NameContact(row.GetString("PhonebookName"), row.GetString("PhonebookCompanyName"),
                row.GetString("PhonebookCategoryName"), names);

    for (const CustomField& field : customFields)
    {
        const QString& name = field.displayAsName;
        if (field.type == "string")
            SetCustomField(name, row.GetString(name));
        else if (field.type == "int" && !row.IsNull(name))
            SetCustomField(name, QString::number(row.GetInt(name)));
    }
}

void CCtiCall::SetLocation(const QString& city, const QString& region, const QString& country)
{
    m_location = city;
    // A region named with "(*" stands for all the rest of its city.
    if (!region.isEmpty() && !region.contains("(*"))
        AppendWithSeparator(m_location, region, u"->");
    if (!country.isEmpty())
        AppendWithSeparator(m_location, country, u"->");
}

void CCtiCall::NameContact(const QString& name, const QString& company, const QString& category,
                           const NameTables& names)
{
    if (m_phonebookId > 0)
    {
        m_contactName = company.isEmpty() ? name : name + " (" + company + ')';
        m_categoryName = category;
    }
    else if (IsInternal() && m_contactName.isEmpty())
    {
        m_contactName = names.extAbonentNames.value(m_dialNumber);
    }
}

bool CCtiCall::IsInternal() const
{
    return m_origin == CallOrigin::Internal || (m_origin == CallOrigin::Outbound && m_trunk <= 0);
}

bool CCtiCall::IsTwinOf(const CCtiCall& other) const
{
    // The two offers may lie on either side of a whole second.
    return m_dialNumber == other.m_dialNumber &&
           abs(m_offerTime.value_or(DayZero) - other.m_offerTime.value_or(DayZero)) <= 1s;
}

void CCtiCall::SetContact(int phonebookId, const QString& contactName)
{
    m_phonebookId = phonebookId;
    m_contactName = contactName;
}

void CCtiCall::MarkTaken(const QString& agentExt, DateTime now)
{
    m_ext = agentExt;
    m_takenTime = m_takenTime.value_or(now);
}

QString CCtiCall::GetStateText() const
{
    switch (m_state)
    {
    case CallState::Idle:
    case CallState::InProgress:
        return "Набор номера...";
    case CallState::Connected:
        return "Соединен";
    case CallState::Disconnected:
        return "Завершен";
    case CallState::Offering:
        return "Вызов...";
    case CallState::OnHold:
        return "Удержание";
    case CallState::Queued:
        return "В очереди";
    }
    return {};
}

QString CCtiCall::GetNumberText() const
{
    return m_dialNumber.isEmpty() && IsIncoming() ? "Номер не определен" : m_dialNumber;
}

QString CCtiCall::GetDirectionText() const
{
    return (IsIncoming() ? "<-" : "->") + m_dialNumber;
}

QString CCtiCall::GetTrunkText() const
{
    return m_trunk > 0 ? QString::number(m_trunk) : QString();
}

QString CCtiCall::GetStartTimeText() const
{
    return m_offerTime ? FormatTime(TimeOfDayOf(*m_offerTime)) : "00:00";
}

QString CCtiCall::GetTalkTimeText(DateTime now) const
{
    return FormatDuration(Elapsed(m_connectTime, m_disconnectTime.value_or(now)));
}

QString CCtiCall::GetWaitTimeText(DateTime now) const
{
    return FormatMinSec(Elapsed(m_offerTime, m_connectTime.value_or(m_disconnectTime.value_or(now))));
}

QString CCtiCall::GetRingTimeText(DateTime now) const
{
    return 'R' + GetWaitTimeText(now);
}

QString CCtiCall::GetDurationText(DateTime now) const
{
    const bool ringing =
        m_state == CallState::Idle || m_state == CallState::InProgress || m_state == CallState::Offering;
    return ringing ? GetRingTimeText(now) : GetTalkTimeText(now);
}

QString CCtiCall::GetAgeText(DateTime now) const
{
    return FormatDuration(Elapsed(m_offerTime, m_takenTime.value_or(now)));
}

seconds CCtiCall::GetSecondsSinceOffer(DateTime now) const
{
    return Elapsed(m_offerTime, now);
}

seconds CCtiCall::GetSecondsSinceConnect(DateTime now) const
{
    return Elapsed(m_connectTime, now);
}

seconds CCtiCall::GetSecondsSinceDisconnect(DateTime now) const
{
    return Elapsed(m_disconnectTime, now);
}

} // namespace velmora::phone
