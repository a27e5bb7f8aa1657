#pragma once

#include "cti/Messages.h"

#include <QString>

namespace velmora {
class DbConnection;
}

namespace velmora::phone {

/// The columns of `settings` by which the telephony server takes numbers apart and dials them, as they are typed.
struct TelephoneCodes
{
    QString countryCode;
    QString cityCode;
    QString areaCode;
    QString regionCode;
    QString internationalDialPrefix;
    QString longDistanceDialPrefix;
    QString regionalDialPrefix;
    QString coAccessPrefix;
    QString internalNumberMask;

    static TelephoneCodes Load(DbConnection& db);
};

/// The section "connection" of the telephony server's "tesktapi.ini".
struct ServerProfile
{
    QString host = cti::DefaultServerHost;
    int port = cti::DefaultServerPort;
    /// Empty: the server logs on as "db.ini" says.
    QString dbName;
    QString login = "admin";
    QString password;
    bool saveToDb = true;
    /// In days.
    int callsShelfLife = 100;

    /// Throws "Ошибка чтения файла '…'".
    static ServerProfile Load(const QString& fileName);

    bool operator==(const ServerProfile&) const = default;
};

/// Writes both or neither. The file keeps its other keys, and is created when it is missing. A changed country code
/// also makes that country's currency and carrier the default ones.
void SaveServerSettings(DbConnection& db, const TelephoneCodes& codes, const QString& fileName,
                        const ServerProfile& server);

} // namespace velmora::phone
