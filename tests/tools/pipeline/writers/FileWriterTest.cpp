#include "common/CodePage.h"
#include "common/Files.h"
#include "support/FakeClock.h"
#include "support/FileSizeLimit.h"
#include "support/Printers.h"
#include "support/Support.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/writers/VLMFileWriter.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velmora {
namespace {

using test::At;

class FileWriter : public testing::Test
{
protected:
    QString Read(const QString& dayFile) const { return FromAnsi(ReadWholeFile(m_device.logDir + dayFile)); }

    QTemporaryDir m_folder;
    VLMDevice m_device{.logDir = m_folder.filePath("logs")};
    test::RecordingLog m_log;
};

TEST_F(FileWriter, KeepsEachLineAsReceivedInTheFileOfItsCall)
{
    const test::FakeClock clock(At("2024-01-02 09:00:00"));
    VLMCall twoLines{.rawString = "первая", .start = At("2023-12-31 23:59:00")};
    twoLines.AddRawString("вторая");
    for (int run = 0; run < 2; ++run)
    {
        VLMFileWriter writer(m_device, m_log);
        ASSERT_TRUE(writer.Init());
        for (VLMCall call : {VLMCall{.rawString = "banner", .type = RecordType::Comment}, twoLines,
                             VLMCall{.rawString = "bad", .type = RecordType::Error}, VLMCall{.start = twoLines.start}})
            writer.ProcessCall(call);
    }

    EXPECT_EQ(Read("/2024/01/20240102.txt"), "banner\r\nbanner\r\n");
    EXPECT_EQ(Read("/2023/12/20231231.txt"), QString("первая\r\nвторая\r\nbad\r\n").repeated(2));
}

TEST_F(FileWriter, WritesNothingWhenSwitchedOffOrWithoutAFolder)
{
    for (const VLMDevice& device : {VLMDevice{.logDir = m_device.logDir, .isSaveToLog = false}, VLMDevice{}})
    {
        VLMFileWriter writer(device, m_log);
        EXPECT_TRUE(writer.Init());
        VLMCall call{.rawString = "line", .start = At("1971-02-03")};
        writer.ProcessCall(call);
        EXPECT_FALSE(FileExists(DayFilePath(device.ExpandedLogDir(), call.start)));
    }
}

TEST_F(FileWriter, TriesAgainAtTheNextRecord)
{
    test::WriteFile(m_device.logDir, "in the way");
    VLMFileWriter writer(m_device, m_log);
    EXPECT_FALSE(writer.Init());
    VLMCall call{.rawString = "line", .start = At("2024-05-15")};
    writer.ProcessCall(call);
    EXPECT_EQ(m_log.Entries().size(), 2U);

    QFile::remove(m_device.logDir);
    writer.ProcessCall(call);
    EXPECT_EQ(Read("/2024/05/20240515.txt"), "line\r\n");
}

TEST_F(FileWriter, NamesTheFirstLineThatItCannotWriteAndCountsTheLostOnesWhenItCanAgainOrStops)
{
    const QString dayFile = "/2024/05/20240515.txt";
    {
        VLMFileWriter writer(m_device, m_log);
        ASSERT_TRUE(writer.Init());
        const auto write = [&](const QString& line) {
            VLMCall call{.rawString = line, .start = At("2024-05-15")};
            writer.ProcessCall(call);
        };
        const auto writeOnAFullDisk = [&](std::initializer_list<const char*> lines) {
            const test::FileSizeLimit full(QFileInfo(m_device.logDir + dayFile).size() + 3);
            for (const char* line : lines)
                write(line);
        };
        write("first");
        writeOnAFullDisk({"second", "third"});
        write("fourth");
        writeOnAFullDisk({"fifth"});
    }

    EXPECT_EQ(Read(dayFile), "first\r\nfourth\r\n") << "no part of a line is left behind";
    const QString failure =
        QString("Ошибка записи в файл '%1%2': %3.").arg(m_device.logDir, dayFile, qt_error_string(EFBIG));
    std::vector<std::pair<QString, QString>> reports;
    for (const auto& entry : m_log.Entries())
        reports.emplace_back(entry.message, entry.param);
    EXPECT_THAT(reports, testing::ElementsAre(
                             std::pair(failure, "second"),
                             std::pair("Запись в файлы дня возобновлена. Не записано строк: 2.", ""),
                             std::pair(failure, "fifth"),
                             std::pair("Запись в файлы дня не возобновилась до остановки. Не записано строк: 1.", "")));
}

} // namespace
} // namespace velmora
