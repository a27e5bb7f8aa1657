#include "common/TextFile.h"
#include "cti/PrefixTable.h"
#include "phone/ContactNumbers.h"
#include "phone/ServerSettings.h"
#include "phone/support/TestClient.h"
#include "support/DatabaseTest.h"
#include "support/Support.h"

namespace velmora::phone {
namespace {

using namespace test;
using testing::ElementsAre;

TEST(ClientOptions, ComeBackAsTheyWereSavedAndKeepWhatWasSetByHand)
{
    const TestInstallation installation;
    ClientOptions saved;
    {
        ClientSettings settings;
        settings.Init();
        EXPECT_EQ(settings.Options().dialHotKey, "3:78") << "from the default settings";
        settings.Profile().SetSection("Main");
        settings.Profile().SetParam("Log", "да");

        saved = {.x = -20,
                 .maximized = true,
                 .timeSource = TimeSource::Local,
                 .ownExt = "007",
                 .showNotifications = false,
                 .notifyCloseType = NotifyCloseType::AfterConnect,
                 .serverHost = "",
                 .serverPort = 7000,
                 .hiddenExt = {"EXT 2", "STATION01"},
                 .hiddenCo = {"CO 1"}};
        settings.Options() = saved;
        settings.Save();
    }

    ClientSettings settings;
    settings.Init();
    saved.log = true;
    saved.serverHost = "127.0.0.1";
    EXPECT_EQ(settings.Options(), saved);
}

class ClientData : public DatabaseTest
{
protected:
    QString ProfilePath() { return Installation().TempPath("tesktapi.ini"); }
    QString DefaultCurrency()
    {
        return Db().OpenRecordset("SELECT [Code] FROM [currency] WHERE [Default] = 1").GetString(0);
    }
};
VLM_ON_BOTH_ENGINES(ClientData);

TEST_P(ClientData, ContactNumbersComeInTheFormThatTheOfficeDials)
{
    Db().Run(R"(
        INSERT INTO [company] ([Id], [Name]) VALUES (91, 'Заря');
        INSERT INTO [phonebook] ([Id], [CompanyId], [Name]) VALUES (92, 91, 'Орлов');
        INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [City_code], [Region_code], [Phone]) VALUES
            (92, NULL, NULL, NULL, '1'), (92, '7', '495', '', '2'), (92, '7', '812', '', '3'), (92, '7', '495', '22', '4'),
            (92, '380', '44', '', '5'))");
    const LoggedOnSettings settings;

    QStringList numbers;
    for (const ContactNumber& number : LoadContactNumbers(Db(), settings, 92))
        numbers << number.dialString;
    EXPECT_THAT(numbers, ElementsAre("1", "2", "8-812-3", "8-49522-4", "810-38044-5"));

    for (const auto& [text, count] : {std::pair{"орл", 5u}, {"АРЯ", 5u}, {"Ор", 0u}, {"%%%", 0u}, {"' OR '", 0u}})
        EXPECT_EQ(SearchContactNumbers(Db(), settings, text).size(), count) << text;
}

TEST_P(ClientData, AnExtensionBearsTheNameOfItsLatestHolder)
{
    Db().Run(R"(
        INSERT INTO [abonent] ([Id], [Name]) VALUES (81, ' Иванова '), (82, 'Петрова');
        INSERT INTO [ext] ([Ext], [AbonentId], [DateFrom]) VALUES ('101', 81, '2026-05-01'), ('101', 82, '2025-01-01'))");
    EXPECT_EQ(NameTables::Load(Db()).extAbonentNames.value("101"), "Иванова");
}

TEST_P(ClientData, APrefixTableIsReplacedWholeOrNotAtAll)
{
    const std::vector<cti::PrefixRule> rules{{"8", "98"}, {"", "9"}, {"810", "0"}};
    cti::SavePrefixRules(Db(), cti::PrefixTable::Dial, {{"1", "2"}});
    cti::SavePrefixRules(Db(), cti::PrefixTable::Dial, rules);
    EXPECT_EQ(cti::LoadPrefixRules(Db(), cti::PrefixTable::Dial), rules);
    EXPECT_THAT(cti::LoadPrefixRules(Db(), cti::PrefixTable::CallerId), testing::IsEmpty());

    Db().Run("CREATE UNIQUE INDEX [one_rule_a_prefix] ON [dial_prefix_map] ([Prefix])");
    EXPECT_THROW(cti::SavePrefixRules(Db(), cti::PrefixTable::Dial, {{"7", "8"}, {"7", "9"}}), DbException);
    EXPECT_EQ(cti::LoadPrefixRules(Db(), cti::PrefixTable::Dial), rules);
}

TEST_P(ClientData, ServerSettingsAreSavedTogetherWithTheCountrysDefaults)
{
    TelephoneCodes codes = TelephoneCodes::Load(Db());
    codes.countryCode = " 380 ";
    const ServerProfile server{.port = 7000, .dbName = "db.example:5432", .password = "тайна", .saveToDb = false};

    EXPECT_THROW(SaveServerSettings(Db(), codes, "/dev/null/tesktapi.ini", server), VLMCommonException);
    EXPECT_EQ(TelephoneCodes::Load(Db()).countryCode, "7");
    EXPECT_EQ(DefaultCurrency(), "RUR");

    SaveServerSettings(Db(), codes, ProfilePath(), server);
    EXPECT_EQ(TelephoneCodes::Load(Db()).countryCode, "380");
    EXPECT_EQ(DefaultCurrency(), "UAH");
    EXPECT_EQ(ServerProfile::Load(ProfilePath()), server);
    EXPECT_FALSE(ReadConfigLines(ProfilePath()).join(' ').contains("тайна"));

    WriteFile(ProfilePath(), "[Exchange]\nSecret = kept\n");
    SaveServerSettings(Db(), codes, ProfilePath(), server);
    EXPECT_TRUE(ReadConfigLines(ProfilePath()).join(' ').contains("kept"));
}

} // namespace
} // namespace velmora::phone
