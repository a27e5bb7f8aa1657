#include "common/Files.h"
#include "support/Program.h"
#include "support/Support.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

namespace velmora {
namespace {

using testing::Each;
using testing::IsEmpty;
using testing::StartsWith;

/// The libraries of ours that the running process has loaded, by path.
std::vector<std::string> OurLibraries(qint64 pid)
{
    std::vector<std::string> paths;
    for (const QByteArray& line : ReadWholeFile(QString("/proc/%1/maps").arg(pid)).split('\n'))
    {
        const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
        if (line.contains('/') && QFileInfo(path).fileName().startsWith("libvlm_") &&
            !std::ranges::count(paths, path.toStdString()))
            paths.push_back(path.toStdString());
    }
    return paths;
}

TEST(Install, LaysTheSuiteOutSoThatItsProgramsRunWithoutTheBuild)
{
    const QTemporaryDir root;
    const QString prefix = root.filePath("usr");
    test::Program install(VELMORA_CMAKE, {"--install", VELMORA_BUILD_DIR, "--prefix", prefix});
    ASSERT_EQ(install.Wait(), 0) << install.Output().toStdString();

    for (const char* program :
         {"vlmsetup", "vlmsrv", "VLMConsole", "VLMDesk", "VLMCtiDesk", "TeskTapiHub", "TeskPhone", "VLMBaseTool"})
    {
        const QFileInfo link(prefix + "/bin/" + program);
        EXPECT_EQ(link.symLinkTarget(), prefix + "/lib/velmora/bin/" + program);
        EXPECT_TRUE(link.isExecutable()) << program;
    }
    EXPECT_TRUE(FileExists(prefix + "/lib/velmora/bin/Custom/VLMCustPlug.so"));
    EXPECT_EQ(QDir(prefix + "/share/applications").entryList(QDir::Files).size(), 5);
    EXPECT_EQ(QDir(prefix + "/lib/systemd/system").entryList(QDir::Files),
              QStringList({"tesktapihub.service", "vlmsrv.service"}));

    const QStringList environment{"VELMORA_DATA_DIR=" + root.filePath("data"),
                                  "XDG_CONFIG_HOME=" + root.filePath("home"), "VELMORA_PASSWORD=secret",
                                  "LD_LIBRARY_PATH="};
    test::Program setup(prefix + "/bin/vlmsetup", {"init"}, environment);
    ASSERT_EQ(setup.Wait(), 0) << setup.Output().toStdString();
    EXPECT_TRUE(FileExists(root.filePath("data/DB/calls2.sqlite")));

    // The package gives a stop of the call server the time that the server gives it in the unit it writes by itself.
    const auto stopTimeout = [](const QString& unit) {
        return QRegularExpression("\nTimeoutStopSec=(\\d+)\n").match(ReadWholeFile(unit)).captured(1);
    };
    QDir().mkpath(root.filePath("units"));
    test::Program unit(prefix + "/bin/vlmsrv", {"-Service"},
                       environment + QStringList{"VELMORA_UNIT_DIR=" + root.filePath("units")});
    ASSERT_EQ(unit.Wait(), 0) << unit.Output().toStdString();
    EXPECT_THAT(stopTimeout(prefix + "/lib/systemd/system/vlmsrv.service").toStdString(), testing::Not(IsEmpty()));
    EXPECT_EQ(stopTimeout(prefix + "/lib/systemd/system/vlmsrv.service"),
              stopTimeout(root.filePath("units/vlmsrv.service")));

    test::Program server(prefix + "/bin/vlmsrv", {"-Foreground"}, environment);
    ASSERT_TRUE(test::WaitUntil([&] { return server.Output().contains("Service started") || !server.IsRunning(); }));
    const std::vector<std::string> libraries = OurLibraries(server.ProcessId());
    EXPECT_THAT(libraries, testing::Not(IsEmpty()));
    EXPECT_THAT(libraries, Each(StartsWith((prefix + "/lib/velmora/lib/").toStdString())));
    EXPECT_EQ(server.Terminate(), 0) << server.Output().toStdString();
}

} // namespace
} // namespace velmora
