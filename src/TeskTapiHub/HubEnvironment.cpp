#include "TeskTapiHub/HubEnvironment.h"

#include "common/Exception.h"
#include "common/Text.h"

namespace velmora::hub {
namespace {

constexpr const char* ConnectionSection = "Connection";

QString TextOr(const VLMProfile& profile, const QString& key, const QString& fallback)
{
    const QString text = profile.GetParam(key);
    return text.isEmpty() ? fallback : text;
}

} // namespace

ServerSettings ReadServerSettings(VLMProfile& profile)
{
    ServerSettings settings;
    profile.SetSection(ConnectionSection);
    settings.host = TextOr(profile, "ServerHost", settings.host);
    settings.port = profile.GetLongParam("ServerPort", settings.port);
    settings.log = profile.GetBoolParam("Log", settings.log);
    settings.saveToDb = profile.GetBoolParam("SaveToDb", settings.saveToDb);
    settings.callsShelfLife = days(profile.GetLongParam("CallsShelfLife", settings.callsShelfLife.count()));

    AsteriskSettings& exchange = settings.exchange;
    profile.SetSection("Asterisk");
    exchange.host = TextOr(profile, "Host", exchange.host);
    exchange.port = profile.GetLongParam("Port", exchange.port);
    exchange.login = TextOr(profile, "Login", exchange.login);
    exchange.secret = profile.GetParam("Secret");
    exchange.context = TextOr(profile, "Context", exchange.context);
    exchange.lines = LinePlan(SplitString(TextOr(profile, "Extensions", "*"), u","),
                              SplitString(TextOr(profile, "Trunks", "trunk"), u","));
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
