#include "phone/ClientOptions.h"

#include "tools/base/VLMProfile.h"

#include <type_traits>

namespace velmora::phone {
namespace {

/// Calls `visit(name, member)` for each key that is both read and written, with its section current.
void ForEachKey(VLMProfile& profile, auto& options, const auto& visit)
{
    profile.SetSection("Main");
    visit("OwnExt", options.ownExt);
    visit("WorkGroupNo", options.workGroupNo);
    visit("AutoRedial", options.autoRedial);
    visit("AlarmDelay", options.alarmDelay);
    visit("x", options.x);
    visit("y", options.y);
    visit("cx", options.cx);
    visit("cy", options.cy);
    visit("Iconic", options.iconic);
    visit("Maximized", options.maximized);
    visit("MinimizeOnStart", options.minimizeOnStart);
    visit("HideMinimized", options.hideMinimized);
    visit("ShowNotifications", options.showNotifications);
    visit("CloseNotifications", options.closeNotifications);
    visit("DontCloseNotAnsweredNotifications", options.dontCloseNotAnsweredNotifications);
    visit("NotifyWindowClosingDelay", options.notifyWindowClosingDelay);
    visit("NotifyCloseType", options.notifyCloseType);
    visit("NotifyGroupCalls", options.notifyGroupCalls);
    visit("DialHotKey", options.dialHotKey);
    visit("AnswerHotKey", options.answerHotKey);
    visit("DisconnectHotKey", options.disconnectHotKey);
    visit("ShowWindowHotKey", options.showWindowHotKey);
    visit("TimeSource", options.timeSource);

    profile.SetSection("Connection");
    visit("ServerHost", options.serverHost);
    visit("ServerPort", options.serverPort);
}

QStringList ReadNames(VLMProfile& profile, const QString& section)
{
    profile.SetSection(section);
    QStringList names;
    for (const VLMProfile::Param& param : profile.GetParams())
        names << param.name;
    return names;
}

void WriteNames(VLMProfile& profile, const QString& section, const QStringList& names)
{
    profile.SetSection(section);
    profile.ClearCurrentSection();
    for (const QString& name : names)
        profile.SetParam(name, true);
}

} // namespace

ClientOptions ClientOptions::Read(VLMProfile& profile)
{
    ClientOptions options;
    ForEachKey(profile, options, [&]<typename T>(const char* name, T& value) {
        if constexpr (std::is_same_v<T, QString>)
            value = profile.GetParam(name, value);
        else if constexpr (std::is_same_v<T, bool>)
            value = profile.GetBoolParam(name, value);
        else
            value = static_cast<T>(profile.GetLongParam(name, static_cast<int>(value)));
    });
    if (options.serverHost.isEmpty())
        options.serverHost = cti::DefaultServerHost;

    profile.SetSection("Main");
    options.log = profile.GetBoolParam("Log");
    options.hiddenExt = ReadNames(profile, "HiddenExt");
    options.hiddenCo = ReadNames(profile, "HiddenCO");
    return options;
}

void ClientOptions::Write(VLMProfile& profile) const
{
    ForEachKey(profile, *this, [&]<typename T>(const char* name, const T& value) {
        if constexpr (std::is_enum_v<T>)
            profile.SetParam(name, static_cast<int>(value));
        else
            profile.SetParam(name, value);
    });
    WriteNames(profile, "HiddenExt", hiddenExt);
    WriteNames(profile, "HiddenCO", hiddenCo);
}

} // namespace velmora::phone
