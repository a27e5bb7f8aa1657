#include "common/CodePage.h"
#include "common/Files.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/Support.h"
#include "tools/base/VLMSettings.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/books/VLMCodes.h"
#include "tools/pipeline/writers/RoomTicket.h"
#include "tools/pipeline/writers/VLMPrinterWriter.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

class PrinterWriter : public test::DatabaseTest
{
protected:
    PrinterWriter()
    {
        VLMSettings::Init(Installation().TempPath("bin/"), VLMSettings::UserDir(), VLMSettings::DataDir());
    }
    ~PrinterWriter() override { VLMSettings::Init(m_programDir, VLMSettings::UserDir(), VLMSettings::DataDir()); }

    void Configure(const QString& keys)
    {
        test::WriteFile(VLMSettings::ProgramDir() + "printer.cfg",
                        QString("Port = \"%1\"\n%2").arg(m_port, keys).toUtf8());
    }

    /// From the start of a writer to its end.
    void Run(std::vector<VLMCall> calls)
    {
        CVLMPrinterWriter writer(m_log);
        EXPECT_TRUE(writer.Init());
        for (VLMCall& call : calls)
            writer.ProcessCall(call);
    }

    const QString m_programDir = VLMSettings::ProgramDir();
    const QString m_port = Installation().TempPath("lp0");
    const VLMCall m_call{.start = test::At("2024-05-15 10:07:09"),
                         .duration = 65s,
                         .ring = 4s,
                         .direction = CallDirection::Outgoing,
                         .trunk = "01",
                         .ext = "101",
                         .dialNumber = "1234567",
                         .category = CallCategory::Local,
                         .cost = 0.5,
                         .vatAmount = 0.1};
    test::RecordingLog m_log;
};
VLM_ON_BOTH_ENGINES(PrinterWriter);

TEST_P(PrinterWriter, ListsEveryOutgoingCallAndPrintsThoseThatCostEnough)
{
    Db().Run(R"(
        INSERT INTO [department] ([Id], [Name]) VALUES (1, '301');
        INSERT INTO [abonent] ([Id], [DepartmentId], [Name]) VALUES (1, 1, 'Номер 12 '), (2, 1, 'Прежний');
        INSERT INTO [ext] ([Ext], [AbonentId], [DateFrom]) VALUES ('101', 1, '2024-01-01'), ('101', 2, '2020-01-01');
        UPDATE [tel_code] SET [CountryName] = 'Россия', [CityName] = 'Москва' WHERE [Id] = 1)");
    const VLMCode code{.id = 1};
    std::vector calls(3, m_call);
    calls[0].cost = 0.49;
    calls[1].direction = CallDirection::Incoming;
    calls[2].telCode = &code;
    test::WriteFile(m_port, "");

    Run(calls);
    EXPECT_FALSE(QFileInfo::exists(Installation().DataDir() + "data/ex")) << "without printer.cfg";

    Configure("MinLocalCost = \"0,50\"\nLineFeed = \"1\"\n");
    Run(calls);
    EXPECT_EQ(FromAnsi(ReadWholeFile(m_port)), "+++   1  KALDRIS                    Room :        Номер 12\n"
                                               "      Date : 2024 05 15        Time :     10:07:09\n"
                                               "      A-No :                                   301\n"
                                               "      B-No :                               1234567\n"
                                               "      Duration (min:sec) :            01:05 SINGLE\n"
                                               "      Charge : UAH                            0.60\n"
                                               "\n");
    EXPECT_EQ(
        FromAnsi(ReadWholeFile(Installation().DataDir() + "data/ex/2024/05/20240515.txt")),
        "15.05.2024 10:07 1 101 Номер 12                            01 00:04 00:01:05 0,59     1234567              "
        "\r\n"
        "15.05.2024 10:07 1 101 Номер 12                            01 00:04 00:01:05 0,60     1234567              "
        "Россия->Москва\r\n");
    EXPECT_THAT(m_log.Entries(), testing::IsEmpty());
}

TEST(LinePrinter, ATicketChargesTheCostPlusTheVatAsTheCallShowsThem)
{
    // 0,02 + 0,00 and 2,68 + 0,54, where the amounts would add up to 0.0288 and 3.21.
    const std::tuple<double, double, const char*> cases[] = {{1.005, 0, "1.01"},      {2.675, 0, "2.68"},
                                                             {0.125, 0, "0.13"},      {-0.004, 0, "0.00"},
                                                             {0.024, 0.0048, "0.02"}, {2.675, 0.535, "3.22"}};
    for (const auto& [cost, vat, shown] : cases)
    {
        const VLMCall call{.cost = cost, .vatAmount = vat};
        const QString ticket = FormatRoomTicket(call, 1, {});
        EXPECT_TRUE(ticket.endsWith(QString(" %1\n").arg(shown))) << ticket.toStdString();
        EXPECT_TRUE(FormatCallLine(call, {}, {}).contains(QString(" %1 ").arg(shown).replace(u'.', u','))) << cost;
    }
}

TEST(LinePrinter, ReportsOncePerOutage)
{
    const QTemporaryDir folder;
    const QString port = folder.filePath("lp0");
    test::RecordingLog log;
    {
        LinePrinter printer(port, log);
        printer.QueuePrintText("lost");
        printer.QueuePrintText("lost");
        ASSERT_TRUE(test::WaitUntil([&] { return log.Entries().size() == 1; }));

        test::WriteFile(port, "");
        printer.QueuePrintText("printed");
        ASSERT_TRUE(test::WaitUntil([&] { return ReadWholeFile(port).endsWith("printed"); }));
        EXPECT_EQ(log.Entries().size(), 1U);

        QFile::remove(port);
        printer.QueuePrintText("lost");
        printer.QueuePrintText("lost");
    }
    ASSERT_EQ(log.Entries().size(), 2U);
    EXPECT_EQ(log.Entries()[1].message, "Ошибка печати на принтер");
}

TEST(LinePrinter, AStalledPrinterLosesNothingAndHoldsUpNeitherTheCallerNorTheStop)
{
    const QTemporaryDir folder;
    const QByteArray port = folder.filePath("lp0").toUtf8();
    ASSERT_EQ(mkfifo(port, 0600), 0);
    const int paper = open(port, O_RDONLY | O_NONBLOCK);
    const QString moreThanAPipeHolds(2 * fcntl(paper, F_GETPIPE_SZ), u'x');
    test::RecordingLog log;
    {
        LinePrinter printer(port, log);
        printer.QueuePrintText(moreThanAPipeHolds);
        qsizetype printed = 0;
        EXPECT_TRUE(test::WaitUntil([&] {
            char buffer[16384];
            printed += std::max<ssize_t>(read(paper, buffer, sizeof buffer), 0);
            return printed == moreThanAPipeHolds.size();
        }));
        EXPECT_THAT(log.Entries(), testing::IsEmpty());

        printer.QueuePrintText(moreThanAPipeHolds);
    }
    EXPECT_EQ(log.Entries().size(), 1U) << "the text that was left at the stop";
    close(paper);
}

} // namespace
} // namespace velmora
