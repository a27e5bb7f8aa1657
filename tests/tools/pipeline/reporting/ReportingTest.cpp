#include "common/CodePage.h"
#include "common/Files.h"
#include "support/FakeClock.h"
#include "support/FileSizeLimit.h"
#include "support/Printers.h"
#include "support/TestInstallation.h"
#include "tools/pipeline/reporting/VLMCallStatistic.h"
#include "tools/pipeline/reporting/VLMFileLog.h"

#include <QFileInfo>

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

QString ReadBack(VLMFileLog& log)
{
    EXPECT_TRUE(log.PrepareForLoad());
    QByteArray content;
    for (QByteArray chunk; !(chunk = log.GetErrorLogBuf(20)).isEmpty();)
        content += chunk;
    return FromAnsi(content);
}

TEST(CallStatistic, CountsStoredCallsByDirectionAndOutgoingOnesByCategory)
{
    using enum CallDirection;
    FakeClock clock(At("2026-12-26 09:00:00"));
    VLMCallStatistic statistic;
    clock.Advance(1min);
    const auto stored = [](CallDirection direction) {
        return VLMCall{.duration = 60s,
                       .direction = direction,
                       .category = CallCategory::Local,
                       .cost = 1.005,
                       .vatAmount = 0.25,
                       .isSaved = true};
    };
    for (VLMCall call : {stored(Outgoing), stored(Outgoing), stored(Incoming), stored(CallDirection(25)),
                         VLMCall{.duration = 30s}, VLMCall{.rawString = "banner", .type = RecordType::Comment},
                         VLMCall{.rawString = "  ", .type = RecordType::Comment}})
        statistic.ProcessCall(call);

    const ConnectionStatistic totals = statistic.GetStatistic();
    // Each call shows 1,01 + 0,25.
    EXPECT_EQ(totals.byDirection[1], (CallTotals{1, 60s, 1.26}));
    EXPECT_EQ(totals.byDirection[2], (CallTotals{2, 120s, 2.52}));
    EXPECT_EQ(totals.byCategory[1], totals.byDirection[2]);
    EXPECT_EQ(totals.notSavedCount, 1);
    EXPECT_EQ(totals.notSavedDuration, 30s);
    EXPECT_EQ(totals.lastString, "banner");
    EXPECT_EQ(totals.lastDataTime - totals.runTime, 1min);

    statistic.Reset();
    EXPECT_EQ(statistic.GetStatistic().byDirection[2], CallTotals());
}

TEST(ErrorFile, KeepsEntriesOverARestartUntilItIsCleared)
{
    const TestInstallation installation;
    const FakeClock clock(At("2026-12-26 09:41:07"));
    VLMFileLog(3).ReportMessage(LogMessageType::Warning, "Парсер", "Сбой");

    VLMFileLog log(3);
    EXPECT_TRUE(log.GetErrorLogBuf().isEmpty());
    VLMCall call{.rawString = "строка", .errors = {{.source = "CallRate", .message = "Нет зоны"}}};
    log.ProcessCall(call);
    EXPECT_EQ(ReadBack(log),
              "\r\n26.12.2026 09:41:07\r\nИсточник: Парсер\r\nСообщение: Сбой\r\n\r\n"
              "\r\n26.12.2026 09:41:07\r\nИсточник: CallRate\r\nСообщение: Нет зоны\r\nПараметры: строка\r\n\r\n");
    log.ReportMessage(LogMessageType::Success, "TcpDataSource", "Связь есть");
    EXPECT_EQ(log.ErrorCount(), 1);

    log.Clear();
    log.WriteString("5 : 111");
    EXPECT_EQ(ReadBack(log), "5 : 111\r\n");
    EXPECT_EQ(log.ErrorCount(), 0);
    EXPECT_TRUE(QFile::exists(installation.DataDir() + "ErrorLog/Errors_3.txt"));
}

TEST(ErrorFile, KeepsWhatTheFileDoesNotTakeInMemoryAndShowsItUntilItIsWritten)
{
    const TestInstallation installation;
    const FakeClock clock(At("2026-12-26 09:41:07"));
    VLMFileLog log(3);
    log.ReportMessage(LogMessageType::Warning, "Парсер", "Сбой");
    const QString written = ReadBack(log);
    const QString path = installation.DataDir() + "ErrorLog/Errors_3.txt";
    const auto report = [&](int number) {
        log.ReportMessage(LogMessageType::CriticalError, "DBDataWriter", QString("Нет места %1").arg(number));
        return QString("\r\n26.12.2026 09:41:07\r\nИсточник: DBDataWriter\r\nСообщение: Нет места %1\r\n\r\n")
            .arg(number);
    };

    QString unwritten;
    {
        // The first entry gets 20 bytes in, and none of them stays there.
        const FileSizeLimit full(QFileInfo(path).size() + 20);
        unwritten = report(1);
        unwritten += report(2);
        EXPECT_EQ(QFileInfo(path).size(), written.size());
        const QString shown = ReadBack(log);
        EXPECT_TRUE(shown.startsWith(written + "\r\nЗаписи ниже не удалось записать в файл '" + path + "'")) << shown;
        EXPECT_TRUE(shown.endsWith(unwritten)) << shown;
        EXPECT_EQ(log.ErrorCount(), 3);
    }

    const QString next = report(3);
    EXPECT_EQ(ReadBack(log), written + unwritten + next);
    EXPECT_EQ(FromAnsi(ReadWholeFile(path)), written + unwritten + next);

    ASSERT_TRUE(QFile::link("/dev/full", installation.DataDir() + "ErrorLog/Errors_4.txt"));
    testing::internal::CaptureStderr();
    VLMFileLog(4).ReportMessage(LogMessageType::Error, "FileWriter", "До конца");
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::EndsWith("Сообщение: До конца\r\n\r\n"))
        << "what the file never took";
}

TEST(ErrorFile, KeepsItsLatestEntriesOnceItPassesItsSizeAndCountsThoseThatWent)
{
    const TestInstallation installation;
    const FakeClock clock(At("2026-12-26 09:41:07"));
    const QString path = installation.DataDir() + "ErrorLog/Errors_3.txt";
    VLMFileLog log(3);
    const QString line(1000, u'ж');
    int reported = 0;
    const auto reportUntilACut = [&] {
        qint64 size = 0;
        qint64 before = 0;
        do
        {
            before = size;
            log.ReportMessage(LogMessageType::CriticalError, "DBDataWriter", "Не сохранено",
                              QString("%1 %2").arg(++reported).arg(line));
            size = QFileInfo(path).size();
        } while (size >= before && size < 2 * VLMFileLog::MaxFileBytes);
    };

    reportUntilACut();
    ASSERT_TRUE(log.PrepareForLoad());
    const QByteArray begun = log.GetErrorLogBuf(20);
    reportUntilACut();
    QByteArray rest;
    for (QByteArray chunk; !(chunk = log.GetErrorLogBuf()).isEmpty();)
        rest += chunk;

    const QByteArray file = ReadWholeFile(path);
    EXPECT_LE(file.size(), VLMFileLog::MaxFileBytes);
    EXPECT_GT(file.size(), VLMFileLog::MaxFileBytes * 2 / 5) << "about half of it";
    const QString text = FromAnsi(file);
    const int kept = static_cast<int>(text.count("\r\nИсточник: "));
    const QString heading =
        QString("Старые записи удалены, чтобы файл не превышал 8 МБ. Удалено записей: %1.\r\n").arg(reported - kept);
    EXPECT_TRUE(text.startsWith(heading +
                                "\r\n26.12.2026 09:41:07\r\nИсточник: DBDataWriter\r\n"
                                "Сообщение: Не сохранено\r\nПараметры: " +
                                QString::number(reported - kept + 1) + ' '))
        << text.left(300);
    EXPECT_TRUE(text.endsWith(QString("Параметры: %1 %2\r\n\r\n").arg(reported).arg(line)));
    EXPECT_EQ(begun, ToAnsi(heading.left(20)));
    EXPECT_EQ(rest, file.mid(heading.size())) << "a pass under way goes on with what remains";
}

} // namespace
} // namespace velmora::test
