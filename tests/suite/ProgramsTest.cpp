#include "common/Files.h"
#include "phone/ClientSettings.h"
#include "support/CallServerRig.h"
#include "support/Program.h"
#include "support/Support.h"
#include "support/TelephonyServer.h"
#include "support/TestInstallation.h"
#include "tools/base/VLMSettings.h"

#include <QSet>

#include <gtest/gtest.h>

// Every program of the suite as a real process on a new installation, with the shared libraries and the customer
// plug-in that it loads.
namespace velmora::test {
namespace {

constexpr const char* Tools = "libvlm_base.so";
constexpr const char* Grid = "libvlmtable.so";
constexpr const char* Plugin = "VLMCustPlug.so";
/// What SQLite maps once the program has logged on to the database.
constexpr const char* Database = "calls2.sqlite-shm";

/// The names of the files that the process has mapped.
QSet<QString> MappedFiles(Program& program)
{
    QSet<QString> names;
    const QString maps = ReadWholeFile(QString("/proc/%1/maps").arg(program.ProcessId()));
    for (const QString& line : maps.split(u'\n', Qt::SkipEmptyParts))
    {
        if (const QString path = line.section(u' ', 5).trimmed(); path.startsWith(u'/'))
            names.insert(path.section(u'/', -1));
    }
    return names;
}

/// Waits until the program has mapped all of these, and is still running then.
testing::AssertionResult Loads(Program& program, const QStringList& files)
{
    const auto loaded = [&] { return MappedFiles(program).contains(QSet<QString>(files.begin(), files.end())); };
    if (WaitUntil([&] { return !program.IsRunning() || loaded(); }) && program.IsRunning())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << program.Path().toStdString() << " loaded only "
                                       << QStringList(MappedFiles(program).values()).join(' ').toStdString() << '\n'
                                       << program.Output().toStdString();
}

const QStringList Offscreen{"QT_QPA_PLATFORM=offscreen"};

/// Runs a program until it has logged on, which it does after it has made the user's profiles, and closes it.
void StartOnce(const QString& name)
{
    Program program(name, {}, Offscreen);
    EXPECT_TRUE(Loads(program, {Tools, Database}));
}

/// What run.sh does before it opens the operator's client.
void SeatTheDemonstrationsOperator()
{
    Program seat(SourcePath("demo/seat-operator.sh"),
                 {FindUserDir() + "settings/teskphone.ini", ProgramPath("def_settings/teskphone.ini")});
    ASSERT_EQ(seat.Wait(), 0) << seat.Output().toStdString();
}

/// The extension and the group of the operator's client, and a key that the demonstration leaves alone.
QString OperatorsSeat()
{
    phone::ClientSettings settings;
    settings.Init();
    const phone::ClientOptions& options = settings.Options();
    return options.ownExt + ' ' + options.workGroupNo + ' ' + options.dialHotKey + ' ' +
           QString::number(options.serverPort);
}

TEST(Suite, EveryProgramStartsOnANewInstallationWithItsLibrariesAndThePlugin)
{
    const TestInstallation installation;
    Program setup("vlmsetup", {"plugin"});
    ASSERT_EQ(setup.Wait(), 0) << setup.Output().toStdString();

    {
        // The upgrade tool wants the database to itself.
        Program upgrade("VLMBaseTool", {}, Offscreen);
        EXPECT_TRUE(Loads(upgrade, {Tools}));
    }

    const RunningService callServer;
    Program console("VLMConsole", {}, Offscreen);
    Program desk("VLMDesk", {}, Offscreen);
    Program ctiDesk("VLMCtiDesk", {}, Offscreen);
    EXPECT_TRUE(Loads(console, {Tools, Database}));
    EXPECT_TRUE(Loads(desk, {Tools, Grid, Database}));
    EXPECT_TRUE(Loads(ctiDesk, {Tools, Grid, Database}));

    TelephonyServer telephony(installation);
    telephony.Start();
    {
        phone::ClientSettings settings;
        settings.Init();
        settings.Options().serverPort = telephony.Port();
        settings.Options().ownExt = "101";
        settings.Save();
    }
    Program client("TeskPhone", {}, Offscreen);
    // The journal's filter holds the plug-in's page.
    EXPECT_TRUE(Loads(client, {Tools, Database, Plugin}));
}

TEST(Suite, TheDemonstrationSeatsItsOperatorWhicheverProgramStartsFirst)
{
    // What has started before run.sh opens the operator's client.
    for (const QStringList& before : {QStringList(), QStringList{"VLMDesk"}})
    {
        const TestInstallation installation;
        std::ranges::for_each(before, StartOnce);
        SeatTheDemonstrationsOperator();
        StartOnce("TeskPhone");
        EXPECT_EQ(OperatorsSeat(), "101 100 3:78 7755") << before.join(' ').toStdString();
    }
}

TEST(Suite, TheDemonstrationLeavesAChosenExtensionAndOtherSettingsAsTheyAre)
{
    const std::tuple<QString, QString, QString> cases[] = {
        {"", "", "101 100 3:78 7000"},
        {"", "7", "101 7 3:78 7000"},
        {"205", "", "205  3:78 7000"},
    };
    for (const auto& [ext, group, seat] : cases)
    {
        const TestInstallation installation;
        {
            // As the client saves it, in UTF-16.
            phone::ClientSettings settings;
            settings.Init();
            settings.Options().ownExt = ext;
            settings.Options().workGroupNo = group;
            settings.Options().serverPort = 7000;
            settings.Save();
        }
        SeatTheDemonstrationsOperator();
        EXPECT_EQ(OperatorsSeat(), seat) << ext.toStdString() << ' ' << group.toStdString();
    }
}

} // namespace
} // namespace velmora::test
