#include "phone/ServerSettings.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/db/DbCommand.h"
#include "common/db/DbTransaction.h"
#include "tools/base/OfficeSettings.h"
#include "tools/base/SavedPassword.h"
#include "tools/base/VLMConnectionManager.h"
#include "tools/base/VLMProfile.h"

namespace velmora::phone {
namespace {

constexpr std::pair<const char*, QString TelephoneCodes::*> CodeColumns[] = {
    {"DefaultCountryCode", &TelephoneCodes::countryCode},
    {"DefaultCityCode", &TelephoneCodes::cityCode},
    {"DefaultAreaCode", &TelephoneCodes::areaCode},
    {"DefaultRegionCode", &TelephoneCodes::regionCode},
    {"InternationalDialPrefix", &TelephoneCodes::internationalDialPrefix},
    {"LongDistanceDialPrefix", &TelephoneCodes::longDistanceDialPrefix},
    {"RegionalDialPrefix", &TelephoneCodes::regionalDialPrefix},
    {"CoAccessPrefix", &TelephoneCodes::coAccessPrefix},
    {"InternalNumberMask", &TelephoneCodes::internalNumberMask},
};

constexpr const char* Section = "connection";

VLMCommonException ReadFailure(const QString& fileName)
{
    return VLMCommonException(QString("Ошибка чтения файла '%1'").arg(fileName));
}

void SaveCodes(DbConnection& db, const TelephoneCodes& codes)
{
    const QString countryCode = codes.countryCode.trimmed();
    if (countryCode != TelephoneCodes::Load(db).countryCode)
        CountryDefaults::Find(db, countryCode).Apply(db);

    DbCommand save(db, "p_save_telephone_codes");
    for (const auto& [column, member] : CodeColumns)
        save.SetParam(std::string("@") + column, (codes.*member).trimmed());
    save.Execute();
}

void SaveProfile(const QString& fileName, const ServerProfile& server)
{
    const std::optional<QString> password = EncryptPassword(server.password);
    if (!password)
        throw VLMCommonException(PasswordNotSavedText);

    VLMProfile profile;
    // A file that we may not read would lose the exchange's address and secret.
    if (!profile.Init(fileName) && FileExists(fileName))
        throw ReadFailure(fileName);

    profile.SetSection(Section);
    profile.SetParam("ServerHost", server.host);
    profile.SetParam("ServerPort", server.port);
    profile.SetParam("DBName", server.dbName);
    profile.SetParam("Login", server.login);
    profile.SetParam("CallsShelfLife", server.callsShelfLife);
    profile.SetParam("SaveToDb", server.saveToDb ? 1 : 0);
    profile.SetParam("Password", *password);
    profile.Save();
}

} // namespace

TelephoneCodes TelephoneCodes::Load(DbConnection& db)
{
    TelephoneCodes codes;
    if (const DbRecordset row = db.OpenRecordset("SELECT * FROM [settings]"); !row.IsEOF())
    {
        for (const auto& [column, member] : CodeColumns)
            codes.*member = row.GetString(column);
    }
    return codes;
}

ServerProfile ServerProfile::Load(const QString& fileName)
{
    VLMProfile profile;
    if (!profile.Init(fileName))
        throw ReadFailure(fileName);

    profile.SetSection(Section);
    const ServerProfile defaults;
    return {.host = profile.GetParam("ServerHost", defaults.host),
            .port = profile.GetLongParam("ServerPort", defaults.port),
            .dbName = profile.GetParam("DBName"),
            .login = profile.GetParam("Login", defaults.login),
            .password = DecryptPassword(profile.GetParam("Password")).value_or(QString()),
            .saveToDb = profile.GetBoolParam("SaveToDb", defaults.saveToDb),
            .callsShelfLife = profile.GetLongParam("CallsShelfLife", defaults.callsShelfLife)};
}

void SaveServerSettings(DbConnection& db, const TelephoneCodes& codes, const QString& fileName,
                        const ServerProfile& server)
{
    DbTransaction transaction(db);
    SaveCodes(db, codes);
    SaveProfile(fileName, server);
    transaction.Commit();
}

} // namespace velmora::phone
