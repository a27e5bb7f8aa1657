#include "setup/NewExchange.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/db/DbTransaction.h"
#include "common/net/TcpSocket.h"
#include "setup/schema/DeviceProfile.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <map>

namespace velmora::setup {
namespace {

const std::map<QString, QStringList>& KeysOfProtocols()
{
    static const std::map<QString, QStringList> keys{
        {"COM",
         {"ComPortName", "ComPortBaudRate", "ComPortParity", "ComPortStopBit", "ComPortDataBit", "ComPortDtrDsr",
          "ComPortRtsCts"}},
        {"TCP", {"TcpHost", "TcpPort", "TcpLogin", "TcpPassword"}},
        {"FILE", {"FileInDir", "FileWorkDir", "FileOutDir", "FileScanPeriod"}},
    };
    return keys;
}

std::vector<VLMProfile::Param> ParseSettings(const QStringList& settings)
{
    std::vector<VLMProfile::Param> params;
    for (const QString& setting : settings)
    {
        const QString key = setting.section('=', 0, 0);
        if (std::ranges::none_of(KeysOfProtocols(), [&key](const auto& entry) { return entry.second.contains(key); }))
            throw VLMCommonException(
                QString("Неизвестный параметр '%1'. Известные:\n%2").arg(key, DescribeExchangeKeys()));
        if (!setting.contains('='))
            throw VLMCommonException(QString("Не задано значение параметра '%1'.").arg(key));
        const QString value = setting.section('=', 1);
        // The call server connects to an address and looks no name up.
        if (key == "TcpHost" && !IsIpv4Address(value))
            throw VLMCommonException(QString("Неверный IP-адрес '%1'.").arg(value));
        params.push_back({key, value});
    }
    return params;
}

QStringList InstalledTemplates(const QString& dataDir)
{
    QStringList templates;
    const QDir config(AsFolder(dataDir) + "config");
    for (const QString& vendor : config.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    {
        for (const QFileInfo& file : QDir(config.filePath(vendor)).entryInfoList({"*.ini"}, QDir::Files, QDir::Name))
            templates << vendor + '/' + file.completeBaseName();
    }
    return templates;
}

} // namespace

int AddExchange(DbConnection& db, const QString& dataDir, const NewExchange& exchange)
{
    const QString protocol = exchange.protocol.toUpper();
    if (!KeysOfProtocols().contains(protocol))
        throw VLMCommonException(QString("Неизвестный протокол '%1': нужен COM, TCP или FILE.").arg(exchange.protocol));
    const std::vector<VLMProfile::Param> settings = ParseSettings(exchange.settings);
    const QStringList templates = InstalledTemplates(dataDir);
    if (!templates.contains(exchange.recordTemplate))
    {
        throw VLMCommonException(
            QString("Нет шаблона '%1'. Установлены:\n  %2").arg(exchange.recordTemplate, templates.join("\n  ")));
    }

    DbTransaction transaction(db);
    if (db.ScalarInt("SELECT COUNT(*) FROM [device] WHERE [Name] = @Name COLLATE NOCASE", {{"@Name", exchange.name}}) >
        0)
        throw VLMCommonException(QString("Устройство '%1' уже существует.").arg(exchange.name));

    static const QRegularExpression templateForm(R"(^(?<vendor>[^/]*)/(?<model>.*?)(?:\[(?<version>.*)\])?$)");
    const QRegularExpressionMatch parts = templateForm.match(exchange.recordTemplate);
    const auto deviceId =
        static_cast<int>(db.Run("INSERT INTO [device] ([Name], [DeviceVendorName], [DeviceModelName], [DeviceVersion]) "
                                "VALUES (@Name, @Vendor, @Model, @Version) RETURNING [Id]",
                                {{"@Name", exchange.name},
                                 {"@Vendor", parts.captured("vendor")},
                                 {"@Model", parts.captured("model")},
                                 {"@Version", parts.captured("version")}}));

    if (const QString path = DeviceProfilePath(dataDir, deviceId); FileExists(path))
        throw VLMCommonException(QString("Файл '%1' уже существует.").arg(path));
    UndoLog log;
    log.Add(WriteDeviceProfile(dataDir, deviceId, protocol, settings));
    transaction.Commit();
    log.Commit();
    return deviceId;
}

QString DescribeExchangeKeys()
{
    QStringList lines;
    for (const auto& [protocol, keys] : KeysOfProtocols())
        lines << QString("  %1 %2").arg((protocol + ':').leftJustified(5), keys.join(' '));
    return lines.join('\n');
}

} // namespace velmora::setup
