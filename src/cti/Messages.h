#pragma once

#include <QStringView>

// The vocabulary of the telephony server and its clients; docs/telephony.md tells who sends what.
namespace velmora::cti {

inline constexpr const char* DefaultServerHost = "127.0.0.1";
inline constexpr quint16 DefaultServerPort = 7755;

enum class Kind
{
    None = 0,
    CommandRequest = 1,
    CommandResponse = 2,
    AlarmRequest = 3,
    AlarmResponse = 4,
};

enum class Direction
{
    Incoming = 1,
    Outgoing = 2,
    /// Handled inside the process.
    Internal = 3,
};

enum class Module
{
    /// The server's configuration manager, and the client's link to it.
    Manager = 2,
    /// The client's call-centre view.
    CallCentre = 306,
};

enum class Code
{
    None = 0,
    SessionClosed = 1002,
    LoginRequest = 5002,
    LoginResult = 5003,
    /// Acknowledged and nothing more: no login result follows.
    Relogin = 5017,
    Dial = 6001,
    RegisterExtension = 6002,
    CallEvent = 6005,
    AnswerCall = 6006,
    DropCall = 6007,
    /// A long list comes in several messages.
    LineList = 6008,
    HoldCall = 6009,
    TransferCall = 6010,
    WorkCallTaken = 6012,
    WorkCallClosed = 6013,
    TimeSync = 6014,
    CallComment = 6015,
};

namespace param {

// Any message.
inline constexpr QStringView CommandCode = u"CommandCode";
inline constexpr QStringView AlarmCode = u"AlarmCode";
inline constexpr QStringView SenderModuleId = u"SenderModuleId";
inline constexpr QStringView ReceiverModuleId = u"ReceiverModuleId";
inline constexpr QStringView SequenceNo = u"SequenceNo";
inline constexpr QStringView SessionId = u"SessionId";
inline constexpr QStringView CommandResult = u"CommandResult";
inline constexpr QStringView ErrorMessage = u"ErrorMessage";
inline constexpr QStringView AppId = u"AppId";
inline constexpr QStringView ReceivedTime = u"ReceivedTime";

// Login.
inline constexpr QStringView AppType = u"AppType";
inline constexpr QStringView Login = u"Login";
inline constexpr QStringView Password = u"Password";
inline constexpr QStringView AccessGranted = u"AccessGranted";
/// Ids joined by commas.
inline constexpr QStringView AccessFunctions = u"AccessFunctions";

// Commands and alarms.
inline constexpr QStringView OwnExt = u"OWN_EXT";
inline constexpr QStringView DialNumber = u"DIAL_NUMBER";
inline constexpr QStringView IsInternal = u"IS_INTERNAL";
inline constexpr QStringView UseSpecCode = u"USE_SPECCODE";
inline constexpr QStringView CallGuid = u"CALL_GUID";
inline constexpr QStringView WorkCallGuid = u"WORK_CALL_GUID";
inline constexpr QStringView AgentExt = u"AGENT_EXT";
/// Names joined by tabs.
inline constexpr QStringView LineList = u"LINE_LIST";
inline constexpr QStringView TimeStamp = u"TimeStamp";
inline constexpr QStringView ServTimeStamp = u"ServTimeStamp";
inline constexpr QStringView Ext = u"EXT";
inline constexpr QStringView UserComment = u"UserComment";

// A call event, besides CallGuid, Ext, DialNumber and UserComment. Its numbers are in platform/telephony/CallCodes.h.
inline constexpr QStringView TapiEvent = u"TAPI_EVENT";
inline constexpr QStringView OfferTime = u"DT_OFFER";
inline constexpr QStringView ConnectTime = u"DT_CONNECT";
inline constexpr QStringView DisconnectTime = u"DT_DISCONNECT";
inline constexpr QStringView IsCo = u"IS_CO";
inline constexpr QStringView CallState = u"CALL_STATE";
inline constexpr QStringView AddressName = u"ADDRESS_NAME";
inline constexpr QStringView EventCause = u"EVENT_CAUSE";
inline constexpr QStringView CallPrivilege = u"CALL_PRIVILEGE";
inline constexpr QStringView CallId = u"CIL_CALLID";
inline constexpr QStringView CallCountryCode = u"CIL_COUNTRYCODE";
inline constexpr QStringView Trunk = u"CIL_TRUNK";
inline constexpr QStringView Origin = u"CIL_ORIGIN";
inline constexpr QStringView Reason = u"CIL_REASON";
inline constexpr QStringView Treatment = u"CIL_TREATMENT";
inline constexpr QStringView RelatedCallId = u"CIL_RELATEDCALLID";
inline constexpr QStringView CallerIdName = u"CALLERIDNAME";
inline constexpr QStringView CallerIdNumber = u"CALLERIDNUMBER";
inline constexpr QStringView CalledIdName = u"CALLEDIDNAME";
inline constexpr QStringView CalledIdNumber = u"CALLEDIDNUMBER";
inline constexpr QStringView ConnectedIdName = u"CONNECTEDIDNAME";
inline constexpr QStringView ConnectedIdNumber = u"CONNECTEDIDNUMBER";
inline constexpr QStringView RedirectionIdName = u"REDIRECTIONIDNAME";
inline constexpr QStringView RedirectionIdNumber = u"REDIRECTIONIDNUMBER";
inline constexpr QStringView RedirectingIdName = u"REDIRECTINGIDNAME";
inline constexpr QStringView RedirectingIdNumber = u"REDIRECTINGIDNUMBER";
inline constexpr QStringView CalledPartyFriendlyName = u"CALLEDPARTYFRIENDLYNAME";
inline constexpr QStringView Comment = u"COMMENT";
inline constexpr QStringView DisplayableAddress = u"DISPLAYABLEADDRESS";
inline constexpr QStringView CallingPartyId = u"CALLINGPARTYID";
inline constexpr QStringView PhonebookName = u"PHONEBOOK_NAME";
inline constexpr QStringView PhonebookId = u"PHONEBOOK_ID";
inline constexpr QStringView CompanyName = u"COMPANY_NAME";
inline constexpr QStringView CategoryName = u"CATEGORY_NAME";
inline constexpr QStringView CategoryId = u"CATEGORY_ID";
inline constexpr QStringView CountryCode = u"COUNTRY_CODE";
inline constexpr QStringView CityCode = u"CITY_CODE";
inline constexpr QStringView RegionCode = u"REGION_CODE";
inline constexpr QStringView PhoneNumber = u"PHONE_NUMBER";
inline constexpr QStringView CountryName = u"COUNTRY_NAME";
inline constexpr QStringView CityName = u"CITY_NAME";
inline constexpr QStringView RegionName = u"REGION_NAME";
inline constexpr QStringView AbonentId = u"ABONENT_ID";

} // namespace param
} // namespace velmora::cti
