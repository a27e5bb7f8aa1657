#include "TeskTapiHub/HubEnvironment.h"

#include "common/Exception.h"
#include "common/Text.h"

namespace velmora::hub {
namespace {

constexpr const char* ConnectionSection = "Connection";

} // namespace

ServerSettings ReadServerSettings(VLMProfile& profile)
{
    ServerSettings settings;
    profile.SetSection(ConnectionSection);
    settings.host = profile.GetTextOr("ServerHost", settings.host);
    settings.port = profile.GetLongParam("ServerPort", settings.port);
    settings.log = profile.GetBoolParam("Log", settings.log);
    settings.saveToDb = profile.GetBoolParam("SaveToDb", settings.saveToDb);
    settings.callsShelfLife = days(profile.GetLongParam("CallsShelfLife", settings.callsShelfLife.count()));

    AsteriskSettings& exchange = settings.exchange;
    profile.SetSection("Asterisk");
    exchange.host = profile.GetTextOr("Host", exchange.host);
    exchange.port = profile.GetLongParam("Port", exchange.port);
    exchange.login = profile.GetTextOr("Login", exchange.login);
    exchange.secret = profile.GetParam("Secret");
    exchange.context = profile.GetTextOr("Context", exchange.context);
    exchange.lines = LinePlan(SplitString(profile.GetTextOr("Extensions", "*"), u","),
                              SplitString(profile.GetTextOr("Trunks", "trunk"), u","));
    return settings;
}

void HubEnvironment::Init()
{
    CAppEnvironment::Init({.profileName = "tesktapi.ini", .logName = "tapihub", .profileIsOptional = true});
}

void HubEnvironment::Logon()
{
    Profile().SetSection(ConnectionSection);
    VLMProfile& profile = Profile().GetParam("DBName").isEmpty() ? DbProfile() : Profile();
    if (CAppEnvironment::Logon(profile, ProgramAccess::TapiServer, nullptr) != VLMConnectionManager::Result::Connected)
        throw VLMCommonException(ConnectionManager().ErrorMessage());
}

} // namespace velmora::hub
