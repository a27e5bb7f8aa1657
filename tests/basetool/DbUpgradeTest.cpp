#include "basetool/DbUpgrade.h"

#include "basetool/ui/DbUpgradeDialog.h"
#include "common/Files.h"
#include "support/DatabaseTest.h"
#include "support/EngineShell.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/base/VLMConnectionManager.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/VLMSettings.h"

#include <QCheckBox>
#include <QComboBox>

#include <csignal>
#include <thread>

namespace velmora::basetool {
namespace {

using testing::HasSubstr;

const QString Upgraded = "База данных успешно обновлена до версии 2.81.";

/// An installation whose scripts a test may change.
class DbUpgrade : public testing::Test
{
protected:
    DbUpgrade()
    {
        CreateDirPath(m_scriptDir);
        CopyDirFiles(test::ProgramPath("db_update"), m_scriptDir);
    }

    DbConnection& Db() { return m_installation.Db(); }
    qint64 Count(const QString& rows) { return Db().ScalarInt("SELECT COUNT(*) FROM " + rows); }
    QStringList DbFiles() const { return QFileInfo(m_path).dir().entryList(QDir::Files); }

    void Stamp(const char* minor)
    {
        Db().Run("UPDATE [settings] SET [AppVersionMin] = @Minor", {{"@Minor", minor}});
        Db().Close();
    }

    /// The messages, one a line.
    QString Run(bool updateVersion = true)
    {
        const UpgradeOutcome outcome = RunUpgrade({.path = m_path, .updateVersion = updateVersion}, m_scriptDir);
        m_succeeded = outcome.succeeded;
        QStringList texts;
        for (const UpgradeMessage& message : outcome.messages)
            texts << message.text;
        return texts.join('\n');
    }

    test::TestInstallation m_installation;
    QString m_path = m_installation.Address().name;
    QString m_scriptDir = m_installation.TempPath("db_update/");
    bool m_succeeded = false;
};

TEST_F(DbUpgrade, RunsTheScriptsAboveTheVersionComparedAsText)
{
    for (const QString script : {"70", "71", "80"})
    {
        test::WriteFile(m_scriptDir + "mdb_2_" + script + ".upd",
                        QString("  // a comment;\r\n\r\nINSERT INTO [tenant] ([Code]) -- why\r\nVALUES ('%1');\r\n")
                            .arg(script)
                            .toUtf8());
    }
    const std::pair<const char*, const char*> cases[] = {{"06", "70 71 80"}, {"7", "71 80"}, {"70", "71 80"},
                                                         {"79", "80"},       {"80", ""},     {"9", ""}};
    for (const auto& [minor, scripts] : cases)
    {
        Db().Run("DELETE FROM [tenant]");
        Stamp(minor);
        // A newer database is not claimed to be upgraded to an older version.
        const bool isNewer = minor == QString("9");
        EXPECT_EQ(Run(),
                  isNewer ? "База данных не обновлена: ее версия 2.9 новее, чем 2.81.\nБаза данных успешно упакована."
                          : Upgraded);
        EXPECT_TRUE(m_succeeded);
        EXPECT_EQ(DbFiles(), QStringList{"calls2.sqlite"});
        EXPECT_EQ(Db().Scalar("SELECT COALESCE(group_concat([Code], ' '), '') FROM [tenant]"), DbValue(scripts))
            << minor;
        EXPECT_EQ(ReadSchemaVersion(Db()), isNewer ? "2.9" : "2.81");
    }
}

TEST_F(DbUpgrade, GivesTheOldestDatabaseWhatItLacksAndNothingTwice)
{
    for (const DbRecordset& view : Db().OpenRecordset("SELECT name FROM sqlite_master WHERE type = 'view'"))
        Db().Run("DROP VIEW " + view.GetString(0));
    Db().Run("ALTER TABLE [settings] DROP COLUMN [DefaultRegionCode]; ALTER TABLE [device] DROP COLUMN [NoDataTimeout];"
             "ALTER TABLE [device] DROP COLUMN [CheckUniqueCDR]; DELETE FROM [md_field]; DELETE FROM [md_link];"
             "DELETE FROM [report]; DELETE FROM [sys_proc] WHERE [Name] LIKE 'p_del%';"
             "UPDATE [sys_proc] SET [ProcText] = 'SELECT 1'");

    for (int run = 0; run < 2; ++run)
    {
        Stamp("05");
        ASSERT_EQ(Run(), Upgraded);
        EXPECT_EQ(Count("[md_field] WHERE [TableName] = 'device_master'"), 2);
        EXPECT_EQ(Count("[report] WHERE [Fields] LIKE '%_call.DialNumber%'"), 3);
        EXPECT_EQ(Count("[md_link] JOIN [sys_proc] ON [Name] = [DeleteAllQuery]"), 3);
    }

    Db().ForgetProcedures();
    Db().Run("p_upd_device", {{"@Id", 1}, {"@CheckUniqueCDR", true}, {"@NoDataTimeout", 5}});
    EXPECT_EQ(Count("[device] WHERE [NoDataTimeout] = 5"), 1);
    Db().Run("p_save_settings", {{"@DefaultRegionCode", "2"}, {"@RegionalPrefix", "02"}});
    EXPECT_EQ(Count("[settings] WHERE [DefaultRegionCode] = '2' AND [RegionalPrefix] = '02'"), 1);
}

TEST_F(DbUpgrade, GivesAFileOfTodaysVersionTheTablesThatCameAfterItWithTheirIndexes)
{
    Db().Run("DROP TABLE [file_bookmark]; DROP TABLE [pbx_call_error]");
    for (int run = 0; run < 2; ++run)
    {
        Stamp("81");
        ASSERT_EQ(Run(), Upgraded);
        EXPECT_EQ(
            Count("[sqlite_master] WHERE [name] IN ('file_bookmark', 'pbx_call_error', 'pbx_call_error_by_call')"), 3);
    }
    Db().Run("INSERT INTO [file_bookmark] ([DeviceId], [Host], [Path], [Inode], [Position], [Checksum]) "
             "VALUES (1, 'h', '/work/a', '1', 2, 'c')");
    EXPECT_EQ(Count("[file_bookmark]"), 1);
}

TEST_F(DbUpgrade, AFailedRunChangesNothingAndSaysWhy)
{
    Stamp("79");
    const QByteArray before = ReadWholeFile(m_path);
    const auto expectFailure = [&](const char* text) {
        EXPECT_THAT(Run().toStdString(), testing::AllOf(HasSubstr(text), Not(HasSubstr("успешно"))));
        EXPECT_FALSE(m_succeeded);
        EXPECT_TRUE(ReadWholeFile(m_path) == before) << text;
    };

    const QString script = m_scriptDir + "mdb_2_80.upd";
    test::WriteFile(script, "DELETE FROM [tel_code];\nDELETE FROM [nowhere];\n");
    expectFailure("Ошибка при выполнении операции: DELETE FROM [nowhere]\n");
    test::WriteFile(script, "DELETE FROM [tel_code];\nDELETE FROM [zone]\n");
    expectFailure("не завершена инструкция: DELETE FROM [zone]");
    QFile::remove(script);
    expectFailure("Не найден файл");
    EXPECT_EQ(DbFiles(), QStringList{"calls2.sqlite"});

    test::WriteFile(script, "");
    test::WriteFile(m_path + ".backup", "somebody's");
    expectFailure("Не удалось создать резервную копию файла базы данных.");
    EXPECT_EQ(ReadWholeFile(m_path + ".backup"), "somebody's");

    m_path += ".backup";
    EXPECT_THAT(Run().toStdString(), HasSubstr("не является базой данных SQLite."));
    EXPECT_EQ(ReadWholeFile(m_path), "somebody's");

    // An office on a database server has no file to offer.
    m_path.clear();
    EXPECT_EQ(Run(), "Не выбран файл базы данных.");
}

TEST_F(DbUpgrade, RewritesDatesThatOthersWroteInAnotherFormAndKeepsTheFileToTheOneForm)
{
    // The sqlite3 shell's answer, one row a line.
    const auto shell = [this](const QString& sql) {
        const test::ShellOutcome outcome = test::RunInShell({.name = m_path}, sql);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        return outcome.output.trimmed();
    };
    QStringList drops;
    for (const DbRecordset& trigger : Db().OpenRecordset("SELECT [name] FROM [sqlite_master] WHERE [type] = 'trigger'"))
        drops << QString("DROP TRIGGER [%1];").arg(trigger.GetString("name"));
    drops << "DROP TABLE [dated_value];";
    Db().Close();
    // As in a file made before it had its triggers.
    shell(drops.join(' ') + R"(
        UPDATE currency_rate SET DateFrom = CASE Id WHEN 1 THEN 'вчера' ELSE '1990-01-01 00:00:00' END;
        INSERT INTO pbx_call (CallDate, CallTime, CallDateTime, Duration, Cost, VatAmount)
            VALUES ('2024-03-01 10:30:00', '10:30', '2024-03-01T10:30', 0, 0, 0), (2460370.5, NULL, 2460370.5, 0, 0, 0);)");
    const QByteArray before = ReadWholeFile(m_path);

    EXPECT_THAT(
        Run().toStdString(),
        HasSubstr("В таблице currency_rate, в строке 1, в столбце DateFrom хранится \"вчера\", а не дата и время "
                  "вида ГГГГ-ММ-ДД ЧЧ:ММ:СС."));
    EXPECT_FALSE(m_succeeded);
    EXPECT_TRUE(ReadWholeFile(m_path) == before);

    shell("UPDATE currency_rate SET DateFrom = '1990-01-01T00:00' WHERE Id = 1");
    ASSERT_EQ(Run(), Upgraded);
    shell("INSERT INTO vat (OperatorId, DateFrom, Vat) VALUES (9, '2024-03-01 00:00:00', 20)");
    EXPECT_EQ(shell("SELECT group_concat(DISTINCT DateFrom) FROM currency_rate;"
                    "SELECT CallDate, CallTime, CallDateTime FROM pbx_call;"
                    "SELECT DateFrom FROM vat WHERE OperatorId = 9"),
              "1990-01-01\n2024-03-01|10:30:00|2024-03-01 10:30:00\n2024-03-01||2024-03-01\n2024-03-01");
}

TEST_F(DbUpgrade, CountsTheKopecksOfTheCallsOfAFileMadeBeforeTheyKeptThem)
{
    Db().Close();
    const test::ShellOutcome made = test::RunInShell({.name = m_path}, R"(
        ALTER TABLE pbx_call DROP COLUMN CostKopecks; ALTER TABLE pbx_call DROP COLUMN VatKopecks;
        INSERT INTO pbx_call (CallDate, Duration, Cost, VatAmount) VALUES ('2024-03-01', 60, 17.775, 3.555);)");
    ASSERT_EQ(made.exitCode, 0) << made.output;

    ASSERT_EQ(Run(), Upgraded);
    EXPECT_EQ(Db().OpenRecordset("SELECT [CostKopecks] + [VatKopecks] FROM [pbx_call]").GetInt64(0), 1778 + 356);
    EXPECT_NO_THROW(Db().Prepare("p_save_call"));
}

TEST_F(DbUpgrade, GivesAFileTheDateTriggersOfTodayInPlaceOfThoseOfAnEarlierVersion)
{
    const QString triggersAndTables =
        "SELECT group_concat([name] || ': ' || [sql], '\n') FROM "
        "(SELECT * FROM [sqlite_master] WHERE [type] IN ('trigger', 'table') ORDER BY [name])";
    const DbValue today = Db().Scalar(triggersAndTables);
    QStringList earlier;
    for (const DbRecordset& trigger :
         Db().OpenRecordset("SELECT [name], [tbl_name] FROM [sqlite_master] WHERE [type] = 'trigger'"))
    {
        earlier << QString("DROP TRIGGER [%1]; CREATE TRIGGER [%1] AFTER INSERT ON [%2] BEGIN SELECT 1; END;")
                       .arg(trigger.GetString("name"), trigger.GetString("tbl_name"));
    }
    Db().Run(earlier.join(' '));
    Db().Run("DROP TABLE [dated_value]");
    Db().Close();

    ASSERT_EQ(Run(), Upgraded);
    EXPECT_EQ(Db().Scalar(triggersAndTables), today);
    Db().Close();
    const test::ShellOutcome refused =
        test::RunInShell({.name = m_path},
                         "INSERT INTO pbx_call (CallDate, Duration, Cost, VatAmount) VALUES ('2024-03-01 5', 0, 0, 0)");
    EXPECT_THAT(refused.output.toStdString(), HasSubstr("может храниться только дата вида ГГГГ-ММ-ДД."));
}

TEST_F(DbUpgrade, GivesTheSuitesOwnReportsWhatTheirLayoutsReadAndLeavesOthersAlone)
{
    const QString statement = "SELECT [File], [Fields], [GroupBy], [OrderBy], [GroupTree] FROM [report] WHERE [Id] = ";
    const auto row = [&](qint64 id) {
        const DbRecordset report = Db().OpenRecordset(statement + QString::number(id));
        QStringList values;
        for (const char* column : {"File", "Fields", "GroupBy", "OrderBy", "GroupTree"})
            values << report.GetString(column);
        return values;
    };
    const qint64 detail = Db().ScalarInt("SELECT [Id] FROM [report] WHERE [SystemName] = 'PBX_DETAIL_BY_ABONENT'");
    const QStringList shipped = row(detail);
    // As an earlier version made it, and a report of the customer's own.
    Db().Run("UPDATE [report] SET [File] = 'Old.rpt', [Fields] = 'pbx_call.[Ext] AS [Ext]', [GroupBy] = 'x', "
             "[OrderBy] = NULL, [GroupTree] = 3 WHERE [Id] = @Id",
             {{"@Id", detail}});
    const qint64 own = Db().Run("INSERT INTO [report] ([AppId], [SystemName], [Name], [File], [Fields]) "
                                "VALUES (1, 'OWN', 'Свой', 'Own.rpt', 'pbx_call.[Cost] AS [Cost]') RETURNING [Id]");
    const QStringList ownRow = row(own);
    const qint64 reports = Count("[report]");
    Db().Close();

    ASSERT_EQ(Run(), Upgraded);
    EXPECT_EQ(row(detail), shipped);
    EXPECT_EQ(row(own), ownRow);
    EXPECT_EQ(Count("[report]"), reports);
}

TEST_F(DbUpgrade, CompactsOnlyWhatNobodyHasOpen)
{
    Db().Run("INSERT INTO [tenant] ([Note]) VALUES (hex(zeroblob(2000000))); DELETE FROM [tenant]");
    for (const bool updateVersion : {true, false})
    {
        EXPECT_THAT(Run(updateVersion).toStdString(), HasSubstr("Невозможно получить эксклюзивный доступ."));
        EXPECT_FALSE(m_succeeded);
    }

    Stamp("79");
    const qint64 size = QFileInfo(m_path).size();
    EXPECT_EQ(Run(false), "База данных успешно упакована.");
    EXPECT_LT(QFileInfo(m_path).size(), size / 2);
    EXPECT_EQ(ReadSchemaVersion(Db()), "2.79");
}

TEST_F(DbUpgrade, AKillMidwayLeavesTheDatabaseWhole)
{
    const qint64 codes = Count("[tel_code]");
    Stamp("79");
    test::WriteFile(
        m_scriptDir + "mdb_2_80.upd",
        "DELETE FROM [tel_code];\n"
        "WITH RECURSIVE endless(n) AS (SELECT 1 UNION ALL SELECT n FROM endless) SELECT MAX(n) FROM endless;\n");
    const auto runUntilKilled = [this] {
        const std::jthread killer([journal = m_path + ".temp.sqlite-wal"] {
            while (QFileInfo(journal).size() == 0)
                std::this_thread::yield();
            std::raise(SIGKILL);
        });
        Run();
    };
    EXPECT_EXIT(runUntilKilled(), testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(ReadSchemaVersion(Db()), "2.79");
    Db().Close();

    test::WriteFile(m_scriptDir + "mdb_2_80.upd", "");
    ASSERT_TRUE(QFile::remove(m_path + ".backup"));
    EXPECT_EQ(Run(), Upgraded);
    EXPECT_EQ(Count("[tel_code]"), codes);
}

TEST_F(DbUpgrade, TheDialogOffersTheKnownFilesRemembersItsChoiceAndUpgrades)
{
    Stamp("80");
    const QString dataDir = m_installation.DataDir();
    test::WriteFile(dataDir + "DB/old.mdb", "");
    test::WriteFile(dataDir + "settings/tesktapi.ini", "[connection]\nDBName = \"dbhost:5432\"\n");
    test::WriteFile(VLMSettings::UserDir() + "settings/pbxapp.ini",
                    "[connection]\nDBName = \"AppData\\DB\\old.mdb\"\n");
    test::MessageBoxes boxes;
    {
        DbUpgradeDialog dialog;
        dialog.LoadSettings();
        const auto& database = test::Find<QComboBox>(dialog, "database");
        EXPECT_EQ(database.count(), 2);
        EXPECT_EQ(database.currentText(), m_path);
        EXPECT_EQ(database.itemText(1), dataDir + "DB/old.mdb");
        test::Find<QCheckBox>(dialog, "compact").setChecked(false);
        dialog.reject();
    }

    DbUpgradeDialog dialog;
    dialog.show();
    dialog.LoadSettings();
    test::SaveScreenshot(dialog, "basetool");
    EXPECT_FALSE(test::Find<QCheckBox>(dialog, "compact").isChecked());
    test::Click(dialog, "Старт");
    EXPECT_EQ(boxes.Take(), QStringList{Upgraded});
    test::Click(dialog, "Закрыть");
    EXPECT_FALSE(dialog.isVisible());

    VLMProfile profile;
    profile.Init(dataDir + "settings/db.ini");
    VLMConnectionManager manager;
    EXPECT_EQ(manager.Logon(profile, dataDir, ProgramAccess::Desktop, nullptr),
              VLMConnectionManager::Result::Connected);
}

} // namespace
} // namespace velmora::basetool
