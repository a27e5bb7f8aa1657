#include "SourceRig.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/VLMSettings.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"

#include <QDir>
#include <QTemporaryDir>

namespace velmora::test {
namespace {

using testing::ElementsAre;

using DataSource = SourceRig<VLMFileDataSource>;

TEST_F(DataSource, AFailingListenerOrNodeIsReportedAndCostsNoOtherLine)
{
    struct FailingListener : IVLMDataSourceListener
    {
        void OnDataReady(const QString& line) override
        {
            if (line == "listener fails")
                throw std::runtime_error("gone");
        }
    } listener;
    source.emplace(DataSourceContext{device, log, &listener});
    source->AddChildProcessor(out);
    out.onCall = [](const VLMCall& call) {
        if (call.rawString == "node fails")
            throw std::bad_alloc();
    };

    const QStringList lines{"listener fails", "node fails", "fine"};
    for (const QString& line : lines)
        source->Receive(line);

    EXPECT_EQ(out.RawStrings(), lines);
    EXPECT_EQ(log.Lines(), QStringList(2, "FileDataSource: Ошибка при обработке звонка"));
}

TEST_F(DataSource, LetsTheRecordHookRewriteLines)
{
    const QTemporaryDir programDir;
    QDir().mkdir(programDir.filePath("PlugIn"));
    ASSERT_TRUE(
        QFile::copy(ProgramPath("../lib/libpipeline_test_hook.so"), programDir.filePath("PlugIn/VLMCustPlug.so")));
    VLMSettings::Init(programDir.path(), programDir.path(), programDir.path());
    MakeSource();

    for (const char* line : {"звонок#секрет", "как есть"})
        source->Receive(line);
    EXPECT_THAT(out.RawStrings(), ElementsAre("звонок", "как есть"));
}

TEST(LineAssembly, CutsAtLineEndsAndSeparatorsAndNeverGrowsWithoutBound)
{
    LineAssembler assembler({.first = ';', .second = 300});
    EXPECT_THAT(assembler.Feed(QByteArrayView("A\r\n\r\nB\a\t\xC8\0C;D,", 14)), ElementsAre("A", "B\xC8", "C"));
    EXPECT_THAT(assembler.Feed("E\r"), ElementsAre("D,E"));

    EXPECT_EQ(assembler.Feed(QByteArray(2 * MaxLineBytes + 1, 'x')).size(), 2u);
    EXPECT_EQ(assembler.Pending(), "x");
}

TEST(SourceSettings, ComeBackAsSavedAndFallBackToTheirDefaults)
{
    const ComSettings com{"com3", 115200, ComSettings::Parity::Mark, ComSettings::StopBits::OneAndHalf, 7, true, true};
    const TcpSettings tcp{"10.0.0.1", 2300, "SMDR", "пароль"};
    const FileSettings file{"a", "b", "c", 5s};
    VLMProfile profile;
    EXPECT_EQ(TcpSettings::Load(profile), TcpSettings());
    EXPECT_EQ(FileSettings::Load(profile), FileSettings());
    profile.SetParam("ComPortBaudRate", 300);
    profile.SetParam("ComPortStopBit", "1,5");
    profile.SetParam("ComPortParity", "even");
    EXPECT_EQ(ComSettings::Load(profile), ComSettings{.parity = ComSettings::Parity::Even});

    com.Save(profile);
    tcp.Save(profile);
    file.Save(profile);
    EXPECT_EQ(ComSettings::Load(profile), com);
    EXPECT_EQ(TcpSettings::Load(profile), tcp);
    EXPECT_EQ(FileSettings::Load(profile), file);
    EXPECT_EQ(com.DevicePath(), "/dev/ttyS2");
}

} // namespace
} // namespace velmora::test
