#pragma once

#include "cti/Messages.h"

#include <QStringList>

namespace velmora {
class VLMProfile;
}

namespace velmora::phone {

/// The moment from which the closing delay of an incoming-call window counts.
enum class NotifyCloseType
{
    AfterConnect = 1,
    AfterDisconnect = 2,
};

/// Whose clock the status panel shows.
enum class TimeSource
{
    Server = 0,
    Local = 1,
};

/// The keys of "teskphone.ini" with their defaults. Delays are in seconds.
struct ClientOptions
{
    int x = 150;
    int y = 150;
    int cx = 760;
    int cy = 500;
    bool iconic = false;
    bool maximized = false;
    bool minimizeOnStart = false;
    bool hideMinimized = false;
    TimeSource timeSource = TimeSource::Server;
    /// Writes every call event to the log. Set by hand, and never written back.
    bool log = false;

    QString ownExt;
    QString workGroupNo;
    bool autoRedial = false;
    int alarmDelay = 60;

    bool showNotifications = true;
    bool closeNotifications = true;
    NotifyCloseType notifyCloseType = NotifyCloseType::AfterDisconnect;
    int notifyWindowClosingDelay = 5;
    bool dontCloseNotAnsweredNotifications = true;
    bool notifyGroupCalls = false;

    /// In the form of `HotKey::Parse`.
    QString dialHotKey;
    QString answerHotKey;
    QString disconnectHotKey;
    QString showWindowHotKey;

    QString serverHost = cti::DefaultServerHost;
    int serverPort = cti::DefaultServerPort;

    /// The names of the lines that the operator took off the two lists.
    QStringList hiddenExt;
    QStringList hiddenCo;

    static ClientOptions Read(VLMProfile& profile);
    void Write(VLMProfile& profile) const;

    bool operator==(const ClientOptions&) const = default;
};

} // namespace velmora::phone
