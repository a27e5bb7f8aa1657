#include "common/CodePage.h"
#include "common/Files.h"
#include "support/DatabaseTest.h"
#include "support/DirectWorker.h"
#include "support/FakeClock.h"
#include "support/PlainExchange.h"
#include "tools/exchange/calls/SmdrImport.h"
#include "tools/exchange/data/DataExport.h"
#include "tools/exchange/data/DataImport.h"
#include "tools/exchange/data/TableImport.h"
#include "tools/pipeline/Recorders.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The tables that an exchange file fills.
const QStringList Books = {"tel_code",
                           "device",
                           "trunk_group",
                           "trunk",
                           "operator",
                           "tenant",
                           "replace_map",
                           "phonebook_category",
                           "phonebook_list",
                           "company",
                           "phonebook",
                           "phonebook_phone",
                           "phonebook_list_rel",
                           "enterprise",
                           "department",
                           "abonent",
                           "acct_code",
                           "ext",
                           "mobile_no",
                           "currency",
                           "currency_rate",
                           "profile",
                           "profile_data",
                           "vat",
                           "holiday",
                           "zone",
                           "zone_code",
                           "zone_tariff",
                           "zone_code_tariff",
                           "operation"};

constexpr ExportGroups AllGroups = ExportGroup::Settings | ExportGroup::Codes | ExportGroup::Phonebook |
                                   ExportGroup::Organisation | ExportGroup::Tariffs | ExportGroup::Security;

QMap<QString, qint64> CountRows()
{
    QMap<QString, qint64> counts;
    for (const QString& table : Books)
        counts[table] = DbGetConnection().ScalarInt("SELECT COUNT(*) FROM [" + table + "]");
    return counts;
}

/// An office with what every section names: its exchange, subscribers, contacts, a tenant and a rule.
VLMDevice AddOffice()
{
    DbConnection& db = DbGetConnection();
    VLMDevice device = AddPlainExchange("Офис <главный>");
    const qint64 department =
        db.Run("INSERT INTO [department] ([EnterpriseId], [Name]) VALUES (1, 'Продажи') RETURNING [Id]");
    const qint64 abonent = db.Run("INSERT INTO [abonent] ([DepartmentId], [Name], [Note]) VALUES (@D, 'Иванов И.И.', "
                                  "'a\\b') RETURNING [Id]",
                                  {{"@D", department}});
    db.Run("INSERT INTO [ext] ([DeviceId], [AbonentId], [Ext], [DateFrom]) VALUES (@V, @A, '101', '2005-03-01')",
           {{"@V", device.id}, {"@A", abonent}});
    db.Run("INSERT INTO [acct_code] ([DeviceId], [AbonentId], [AcctCode]) VALUES (@V, @A, '77')",
           {{"@V", device.id}, {"@A", abonent}});
    db.Run("INSERT INTO [mobile_no] ([AbonentId], [MobileNumber], [Limit]) VALUES (@A, '79161234567', 1500.5)",
           {{"@A", abonent}});
    const qint64 group = db.Run("INSERT INTO [trunk_group] ([DeviceId], [Name]) VALUES (@V, 'Город') RETURNING [Id]",
                                {{"@V", device.id}});
    db.Run("INSERT INTO [trunk] ([TrunkGroupId], [OperatorId], [Name]) VALUES (@G, 1, '01')", {{"@G", group}});
    const qint64 tenant = db.Run("INSERT INTO [tenant] ([Code], [Name]) VALUES ('T1', 'Арендатор') RETURNING [Id]");
    db.Run("INSERT INTO [replace_map] ([Code], [Position], [Source_Prefix], [Source_TenantId], [Destination_Prefix]) "
           "VALUES ('R1', 1, '9', @T, '8')",
           {{"@T", tenant}});
    const qint64 company = db.Run("INSERT INTO [company] ([Name]) VALUES ('Рога и копыта') RETURNING [Id]");
    const qint64 list = db.Run("INSERT INTO [phonebook_list] ([Name]) VALUES ('Клиенты') RETURNING [Id]");
    for (const QVariant& owner : {QVariant(company), QVariant()})
    {
        const qint64 contact =
            db.Run("INSERT INTO [phonebook] ([Name], [CompanyId]) VALUES ('Петров', @C) RETURNING [Id]",
                   {{"@C", owner.isNull() ? DbValue() : DbValue(owner.toLongLong())}});
        db.Run("INSERT INTO [phonebook_phone] ([PhonebookId], [PhoneTypeId], [Country_code], [City_code], [Phone]) "
               "VALUES (@P, 1, '7', '812', @N)",
               {{"@P", contact}, {"@N", owner.isNull() ? "1112233" : "1234567"}});
        db.Run("INSERT INTO [phonebook_list_rel] ([PhonebookId], [ListId]) VALUES (@P, @L)",
               {{"@P", contact}, {"@L", list}});
    }
    db.Run("INSERT INTO [holiday] ([OperatorId], [Name], [Day], [Month]) VALUES (1, 'Новый год', 1, 1)");
    db.Run("INSERT INTO [zone_code_tariff] ([ZoneCodeId], [CurrencyId], [ProfileId], [DateFrom], [Tariff]) "
           "SELECT [Id], 1, 1, '2000-01-01', 6 FROM [zone_code] WHERE [Full_code] = '79'");
    // Prices of their own, so that a database which kept its example prices tells. The variants left NULL stay so.
    db.Run("UPDATE [zone_tariff] SET [Tariff] = [Tariff] + 1, [NightTariff] = [NightTariff] * 2");
    return device;
}

/// A working-day call, a night one, a local one at night (whose zone has one price) and a mobile one.
QByteArray SmdrLog()
{
    QByteArray lines;
    for (const auto& [start, number] : {std::pair{"2024-05-15 12:00:00", "88121234567"},
                                        {"2024-05-15 23:30:00", "88121234567"},
                                        {"2024-05-15 23:40:00", "2345678"},
                                        {"2024-05-15 13:00:00", "89161234567"}})
        lines += PlainRecord{At(start), 1min, "101", number}.Line().toLatin1() + "\r\n";
    return lines;
}

class DataExchange : public testing::Test
{
protected:
    void Export(const QString& path, ExportRequest request = {.groups = AllGroups})
    {
        request.fileName = path;
        ExportData(request, m_worker);
    }

    void Import(const QString& path) { ImportData({.fileName = path, .userId = 1}, m_worker); }

    /// "number=cost" of the calls that the log gets on the exchange.
    QStringList PriceLog(const TestInstallation& installation, const QByteArray& exchangeTemplate)
    {
        const int deviceId =
            static_cast<int>(installation.Db().ScalarInt("SELECT [Id] FROM [device] WHERE [Name] = 'Офис <главный>'"));
        VLMDevice device;
        device.Load(deviceId);
        WriteFile(device.ConfigFile(), exchangeTemplate);
        const QString log = installation.TempPath("smdr.txt");
        WriteFile(log, SmdrLog());
        RecordingLog messages;
        CallRecorder last;
        ImportSmdr({.userId = 1, .deviceId = deviceId, .path = log}, m_worker, messages, last);
        EXPECT_THAT(messages.Lines(), IsEmpty());

        QStringList calls;
        for (const DbRecordset& row : installation.Db().OpenRecordset(
                 "SELECT * FROM [pbx_call] WHERE [DeviceId] = @Id ORDER BY [CallDateTime]", {{"@Id", deviceId}}))
            calls << row.GetString("DialNumber") + '=' + QString::number(row.GetDouble("Cost"));
        return calls;
    }

    DirectWorker m_worker;
    QTemporaryDir m_files;
};

TEST_F(DataExchange, EverythingGoesFromSqliteToPostgresqlAndBackAtTheSamePrices)
{
    const QString first = m_files.filePath("first.vlm");
    const QString second = m_files.filePath("second.vlm");
    QByteArray exchangeTemplate;
    QStringList prices;
    {
        const TestInstallation sqlite(DbKind::Sqlite);
        exchangeTemplate = ReadWholeFile(AddOffice().ConfigFile());
        Export(first);
        prices = PriceLog(sqlite, exchangeTemplate);
        // The night call costs the night price, and the local one at night the only price of its zone.
        ASSERT_THAT(prices, ElementsAre("88121234567=5", "89161234567=6", "88121234567=4", "2345678=1.5"));
    }
    {
        const TestInstallation postgres(DbKind::Postgres);
        Import(first);
        EXPECT_EQ(PriceLog(postgres, exchangeTemplate), prices);

        const QMap<QString, qint64> before = CountRows();
        Import(first);
        QMap<QString, qint64> after = CountRows();
        EXPECT_EQ(after["operation"], before["operation"] + 1);
        after["operation"] = before["operation"];
        EXPECT_EQ(after, before);
        Export(second);
    }
    const TestInstallation sqlite(DbKind::Sqlite);
    Import(second);
    EXPECT_EQ(PriceLog(sqlite, exchangeTemplate), prices);
    EXPECT_EQ(
        sqlite.Db().ScalarInt("SELECT COUNT(*) FROM [replace_map] r JOIN [tenant] t ON t.[Id] = r.[Source_TenantId] "
                              "WHERE t.[Name] = 'Арендатор'"),
        1);
}

class DataFile : public DatabaseTest
{};
VLM_ON_BOTH_ENGINES(DataFile);

TEST_P(DataFile, DeliverTheColumnsThatTheImportersRead)
{
    for (const auto& [table, columns] : TableSectionColumns())
    {
        const DbRecordset view = Db().OpenRecordset("SELECT * FROM [e_" + table + "]");
        QStringList names;
        for (int column = 0; column < std::min(view.GetFieldCount(), static_cast<int>(columns.size())); ++column)
            names << view.GetFieldName(column);
        EXPECT_EQ(names.join(' ').toLower(), columns.join(' ').toLower()) << table.toStdString();
    }
}

TEST_P(DataFile, ChosenCarriersTakeOnlyTheirOwnRowsAndNoTariffsWithCodesAlone)
{
    const QString path = Installation().TempPath("carrier.vlm");
    DirectWorker worker;
    ExportData(
        {.fileName = path, .groups = ExportGroup::Tariffs, .tariffMode = TariffMode::CodesAndZones, .operators = {2}},
        worker);
    const QString text = FromAnsi(ReadWholeFile(path));
    EXPECT_FALSE(text.contains("Ростелеком"));
    EXPECT_TRUE(text.contains("<Укртелеком\t01.01.1990\t20,000000\tNULL>"));
    EXPECT_FALSE(text.contains("zone_tariff"));
    EXPECT_TRUE(text.contains("<table>\r\nzone_code\r\n"));
}

TEST_P(DataFile, AnOldFileGoesToTheFirstEnterpriseAndExchangeOnce)
{
    const QString path = Installation().TempPath("old.vlm");
    WriteFile(path, ToAnsi(u"<Velmora::Ver 1.63>\r\n"
                           u"<table>\r\nlist\r\n<Семья\tNULL\tx>\r\n<endtable>\r\n"
                           u"<table>\r\next\r\n<101\tИванов\tСнабжение\t1\t55\tx\t380501112233; 380502223344\t"
                           u"12,5\t100\t0\tx>\r\n<102\tНикто\tНе определен\t1\t\tx>\r\n<endtable>\r\n"
                           u"<table>\r\nphonebook\r\n<личный\t\t\t80445551234\t\t\t\t\t\t\t\tСемья\t\t>\r\n"
                           u"<endtable>\r\n"));
    Db().Run("UPDATE [settings] SET [DefaultCountryCode] = '380,7'");
    DirectWorker worker;
    ImportData({.fileName = path, .userId = 1}, worker);
    ImportData({.fileName = path, .userId = 1}, worker);

    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [operation] WHERE [Name] = 'Миграция данных из предыдущей версии'"),
              2);
    const DbRecordset ext = Db().OpenRecordset(
        "SELECT x.[DeviceId], d.[EnterpriseId], d.[Name] FROM [ext] x JOIN [abonent] a ON a.[Id] = x.[AbonentId] "
        "JOIN [department] d ON d.[Id] = a.[DepartmentId]");
    EXPECT_THAT(
        std::tuple(ext.GetRecordCount(), ext.GetInt("DeviceId"), ext.GetInt("EnterpriseId"), ext.GetString("Name")),
        std::tuple(1, 1, 1, QString("Снабжение")));
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [acct_code] WHERE [AcctCode] = '55'"), 1);
    QStringList mobiles;
    for (const DbRecordset& row : Db().OpenRecordset("SELECT * FROM [mobile_no] ORDER BY [MobileNumber]"))
        mobiles << row.GetString("MobileNumber") + '=' + QString::number(row.GetDouble("SubscriptionFee"));
    EXPECT_THAT(mobiles, ElementsAre("380501112233=12.5", "380502223344=0"));
    const DbRecordset phone =
        Db().OpenRecordset("SELECT p.[Name], n.[Country_code], n.[City_code], n.[Phone] FROM [phonebook_phone] n "
                           "JOIN [phonebook] p ON p.[Id] = n.[PhonebookId]");
    EXPECT_THAT(std::tuple(phone.GetRecordCount(), phone.GetString("Name"), phone.GetString("Country_code"),
                           phone.GetString("City_code"), phone.GetString("Phone")),
                std::tuple(1, QString("личный Семья"), QString("380"), QString("44"), QString("5551234")));
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [phonebook_list_rel]"), 1);
}

TEST_P(DataFile, KeepsOneDefaultTheRulesOfARenamedTenantAndNoRowWithoutANumberOrUser)
{
    const qint64 tenant = Db().Run("INSERT INTO [tenant] ([Code], [Name]) VALUES ('T1', 'Старое имя') RETURNING [Id]");
    QStringList rule(24, "NULL");
    rule[0] = "1";
    rule[8] = "Новое имя";
    rule[23] = "R9";
    const QString path = Installation().TempPath("rules.vlm");
    // clang-format off
    const QStringList lines = {
        "<Velmora::Ver 2.81>",
        "<table>", "tenant", "<T1\tНовое имя\tNULL>", "<endtable>",
        "<table>", "replace_map", '<' + rule.join('\t') + '>', "<endtable>",
        "<table>", "currency", "<Евро\tEUR\tNULL\t-1>", "<endtable>",
        "<table>", "phonebook_phone", "<\t7\t812\t\tНикто\t\t\tNULL\tNULL>", "<endtable>",
        "<table>", "operation", "<NULL\tG-1\tЗапуск службы\t01.02.2026 9:00:00\tNULL>", "<endtable>"};
    // clang-format on
    WriteFile(path, ToAnsi(lines.join("\r\n")));
    DirectWorker worker;
    ImportData({.fileName = path, .userId = 1}, worker);

    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [tenant]"), 1);
    EXPECT_EQ(Db().Scalar("SELECT [Name] FROM [tenant]"), DbValue("Новое имя"));
    EXPECT_EQ(Db().ScalarInt("SELECT [Source_TenantId] FROM [replace_map] WHERE [Code] = 'R9'"), tenant);
    EXPECT_EQ(Db().Scalar("SELECT [Name] FROM [currency] WHERE [Default] = 1"), DbValue("Евро"));
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [currency] WHERE [Default] = 1"), 1);
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [phonebook_phone]"), 0);
    EXPECT_TRUE(Db().Scalar("SELECT [UserId] FROM [operation] WHERE [GUID] = 'G-1'").IsNull());
}

} // namespace
} // namespace velmora::test
