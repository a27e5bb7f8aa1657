#include "tools/exchange/calls/SmdrImport.h"

#include "ImportWindow.h"
#include "common/DayFile.h"
#include "common/Files.h"
#include "support/AwayDatabase.h"
#include "support/DatabaseTest.h"
#include "support/DirectWorker.h"
#include "support/FakeClock.h"
#include "support/FullDatabase.h"
#include "support/PlainExchange.h"
#include "tools/exchange/calls/ui/SmdrImportDialog.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/chain/CallChain.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <future>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

/// Long-distance calls of a minute, which cost 4 on a working day; a second apart.
QByteArray Lines(const char* start, int count = 1)
{
    QByteArray lines;
    for (int number = 0; number < count; ++number)
        lines += PlainRecord{At(start) + seconds(number), 1min, "101", "88121234567"}.Line().toLatin1() + "\r\n";
    return lines;
}

class SmdrImport : public DatabaseTest
{
protected:
    QString File(const QString& name, const QByteArray& lines)
    {
        QString path = Installation().TempPath(name);
        WriteFile(path, lines);
        return path;
    }

    /// Stores the calls and writes their day files, as the call server does.
    void Receive(VLMDevice& device, const QByteArray& lines)
    {
        VLMFileDataSource source({device, m_log});
        const CallChain chain(CallChain::Purpose::Connection, source, device, m_log, m_last);
        source.ProcessFile(File("received.txt", lines));
    }

    void Import(SmdrImportMode mode, const QString& path)
    {
        ImportSmdr({.userId = 1, .deviceId = m_device.id, .mode = mode, .path = path}, m_worker, m_log, m_last);
    }

    void Reimport(const char* from, const char* to)
    {
        ImportSmdr({1, m_device.id, SmdrImportMode::Period, {}, At(from), At(to), true}, m_worker, m_log, m_last);
    }

    /// "start=cost", oldest first.
    QStringList Calls(const VLMDevice& device) const
    {
        QStringList calls;
        for (const DbRecordset& row : Db().OpenRecordset(
                 "SELECT * FROM [pbx_call] WHERE [DeviceId] = @Id ORDER BY [CallDateTime]", {{"@Id", device.id}}))
            calls << FormatDateTime(row.GetDateTime("CallDateTime")) + '=' + QString::number(row.GetDouble("Cost"));
        return calls;
    }

    qint64 Count(const QString& rows) const { return Db().ScalarInt("SELECT COUNT(*) FROM " + rows); }

    /// The dot goes into the path of its day files.
    VLMDevice m_device = AddPlainExchange("Офис им. Попова");
    DirectWorker m_worker;
    RecordingLog m_log;
    CallRecorder m_last;
};
VLM_ON_BOTH_ENGINES(SmdrImport);

TEST_P(SmdrImport, AFolderTreeGoesUnderOneJournalRowAndAddsOnlyNewCalls)
{
    Import(SmdrImportMode::File, File("v1.0/a.txt", Lines("2024-05-15 12:00:00", 2)));
    File("v1.0/old/b.log", Lines("2024-05-14 12:00:00", 3));
    const QString folder = Installation().TempPath("v1.0");
    Import(SmdrImportMode::Folder, folder);

    EXPECT_THAT(Calls(m_device), SizeIs(5));
    const DbRecordset journal = Db().OpenRecordset("SELECT * FROM [operation] ORDER BY [Id] DESC");
    EXPECT_EQ(journal.GetString("Name"), "Импорт файла SMDR: " + folder);
    EXPECT_EQ(journal.GetInt("UserId"), 1);
    EXPECT_FALSE(journal.IsNull("TimeFinished"));
    EXPECT_EQ(Count(QString("[pbx_call] WHERE [OperationId] = %1").arg(journal.GetInt("Id"))), 3);
}

TEST_P(SmdrImport, APeriodComesBackAtTheNewPricesAndTheRestIsUntouched)
{
    VLMDevice other = AddPlainExchange("Склад");
    Receive(other, Lines("2024-05-15 12:00:00"));
    Import(SmdrImportMode::File, File("no-day-file.txt", Lines("2024-05-15 12:00:00")));
    Receive(m_device,
            Lines("2024-05-13 12:00:00") + Lines("2024-05-14") + Lines("2024-05-16 23:59:59") + Lines("2024-05-17"));
    Db().Run("UPDATE [zone_tariff] SET [Tariff] = 9, [NightTariff] = 7");

    Reimport("2024-05-14 15:00:00", "2024-05-16");

    EXPECT_THAT(m_worker.questions, ElementsAre("Данные за указанный период будут удалены. Продолжать?"));
    EXPECT_THAT(Calls(m_device), ElementsAre("13.05.2024 12:00:00=4", "14.05.2024=7", "15.05.2024 12:00:00=4",
                                             "16.05.2024 23:59:59=7", "17.05.2024=2"));
    EXPECT_THAT(Calls(other), ElementsAre("15.05.2024 12:00:00=4"));
    EXPECT_EQ(Count("[pbx_call_info]"), 6);
    EXPECT_EQ(Count("[operation]"), 1);
    EXPECT_THAT(m_log.Lines(), IsEmpty());
}

TEST_P(SmdrImport, APeriodOfATwoLineExchangeComesBackWhole)
{
    WriteFile(m_device.ConfigFile(), ReadWholeFile(m_device.ConfigFile())
                                         .replace("[DialedNumber]\n", "[DialedNumber]\nLine = 2\n")
                                         .append("[Record]\nLineCount = 2\n"));
    const auto twoLines = [](const char* start) {
        const QByteArray line = Lines(start);
        const qsizetype number = line.indexOf("8812");
        return line.left(number) + "\r\n" + QByteArray(number - 1, '.') + line.mid(number - 1);
    };
    Receive(m_device, twoLines("2024-05-14 12:00:00") + twoLines("2024-05-15 12:00:00"));
    Db().Run("UPDATE [zone_tariff] SET [Tariff] = 9");

    Reimport("2024-05-14", "2024-05-15");
    EXPECT_THAT(Calls(m_device), ElementsAre("14.05.2024 12:00:00=9", "15.05.2024 12:00:00=9"));
}

TEST_P(SmdrImport, DeletesNothingUnlessTheCallsCanComeBack)
{
    Receive(m_device, Lines("2024-05-15 12:00:00"));
    const auto failure = [&] { return ThrownText([&] { Reimport("2024-05-15", "2024-05-15"); }); };

    m_worker.answer = false;
    EXPECT_THROW(Reimport("2024-05-15", "2024-05-15"), WorkStopped);
    m_worker.answer = true;

    Db().Run("UPDATE [device] SET [SaveToDb] = 0");
    EXPECT_TRUE(failure().endsWith("Старые данные не удалены."));
    Db().Run("UPDATE [device] SET [SaveToDb] = 1");

    QFile::remove(DayFilePath(m_device.ExpandedLogDir(), At("2024-05-15")));
    EXPECT_TRUE(failure().endsWith("нет файлов за указанный период."));

    Db().Run("ALTER TABLE [holiday] RENAME TO [holiday_gone]");
    EXPECT_TRUE(failure().startsWith("Ошибка инициализации объекта CallRate"));

    QFile::remove(m_device.ConfigFile());
    EXPECT_EQ(failure(), "Ошибка определения параметров устройства.");

    EXPECT_THAT(Calls(m_device), SizeIs(1));
}

TEST_P(SmdrImport, AStopAfterTheDeletionIsReportedAndASecondRunMakesItGood)
{
    // The stop comes once the first batch is stored, with lines still to read.
    constexpr int Total = HeldLines::MaxCount + 500;
    Receive(m_device, Lines("2024-05-15 12:00:00", Total));
    m_last.onCall = [this](const VLMCall&) { m_worker.Stop(); };

    EXPECT_THROW(Reimport("2024-05-15", "2024-05-15"), WorkStopped);
    EXPECT_LT(Count("[pbx_call]"), Total);
    EXPECT_THAT(m_log.Lines().filter("Повторите его за тот же период."), SizeIs(1));

    m_last.onCall = {};
    m_worker = {};
    Reimport("2024-05-15", "2024-05-15");
    EXPECT_EQ(Count("[pbx_call]"), Total);
}

TEST_P(SmdrImport, ACallThatTheDatabaseRefusesFailsTheRun)
{
    Db().Run("CREATE UNIQUE INDEX [one_call_a_day] ON [pbx_call] ([CallDate])");
    const QString file = File("a.txt", Lines("2024-05-15 12:00:00", 2) + Lines("2024-05-16 12:00:00"));

    EXPECT_TRUE(ThrownText([&] { Import(SmdrImportMode::File, file); }).startsWith("Не все звонки удалось сохранить"));
    EXPECT_THAT(Calls(m_device), SizeIs(2));
}

/// Starts an outage of the database when the import opens its file, once its journal row is written.
class OutageWorker final : public IWorkerContext
{
public:
    explicit OutageWorker(std::function<void()> startOutage)
        : m_startOutage(std::move(startOutage))
    {}

    void SetFileName(const QString&) override { m_startOutage(); }
    void SetRange(qint64, qint64) override {}
    void SetCurrent(qint64) override {}
    void CheckPoint() override {}
    std::stop_token StopToken() const override { return {}; }
    bool Ask(const QString&) override { return true; }
    void RunAllOrNothing(const std::function<void()>& attempt) override { attempt(); }

private:
    std::function<void()> m_startOutage;
};

TEST_P(SmdrImport, WaitsWhileTheDatabaseHasNoRoomOrIsAwayAndSucceedsOnceItIsBack)
{
    FakeClock clock;
    FullDatabase disk(Db());
    AwayDatabase away(Installation().Address());
    const struct
    {
        std::function<void()> start, end;
        QString report;
    } outages[] = {
        {[&] { disk.Fill(); }, [&] { disk.Free(); }, "В базе данных нет места"},
        // On the import's thread, whose connection the calls are stored over: a file moved aside is away only for a
        // connection that opens after it.
        {[&] {
             away.Leave();
             DbGetConnection().Close();
         },
         [&] { away.Return(); }, "Нет соединения с базой данных"},
    };
    for (const auto& outage : outages)
    {
        // Not a structured binding, which a lambda may not capture.
        const QString& report = outage.report;
        const int before = static_cast<int>(Calls(m_device).size());
        OutageWorker worker(outage.start);
        const QString file = File("a.txt", Lines(before == 0 ? "2024-05-15 12:00:00" : "2024-05-16 12:00:00", 3));
        auto import = std::async(std::launch::async, [&] {
            ImportSmdr({.userId = 1, .deviceId = m_device.id, .mode = SmdrImportMode::File, .path = file}, worker,
                       m_log, m_last);
        });
        ASSERT_TRUE(WaitUntil([&] { return !m_log.Lines().filter(report).isEmpty(); })) << report;
        EXPECT_EQ(import.wait_for(0s), std::future_status::timeout) << report;

        outage.end();
        clock.Advance(DatabaseRetryInterval);
        ASSERT_TRUE(WaitUntil([&] { return import.wait_for(0s) == std::future_status::ready; })) << report;
        EXPECT_NO_THROW(import.get()) << report;
        EXPECT_THAT(Calls(m_device), SizeIs(before + 3)) << report;
        EXPECT_FALSE(Db().OpenRecordset("SELECT * FROM [operation] ORDER BY [Id] DESC").IsNull("TimeFinished"))
            << report;
    }
}

TEST_P(SmdrImport, TheDialogRunsAgainAfterAFailureAndRemembersItsFields)
{
    MessageBoxes boxes;
    Db().Run("DELETE FROM [zone_code] WHERE [Full_code] = '7'");
    const QString file = File("calls.txt", Lines("2024-05-15 12:00:00", 2));
    SmdrImportDialog dialog(1);
    dialog.show();
    Choose(dialog, "device", m_device.name);

    Type(dialog, "fileName", "/no/such.txt");
    EXPECT_THAT(RunImport(dialog, boxes), ElementsAre("Ошибка открытия файла '/no/such.txt'"));

    Click(dialog, "periodMode");
    Find<QDateEdit>(dialog, "dateFrom").setDate({2024, 5, 15});
    Find<QDateEdit>(dialog, "dateTo").setDate({2024, 5, 16});
    WriteFile(DayFilePath(m_device.ExpandedLogDir(), At("2024-05-16")), Lines("2024-05-16 12:00:00"));
    boxes.Answer(QMessageBox::No);
    EXPECT_THAT(RunImport(dialog, boxes), ElementsAre("Данные за указанный период будут удалены. Продолжать?"));

    Click(dialog, "fileMode");
    ChooseFile(file);
    Click(Find<QLineEdit>(dialog, "fileName"), "browse");
    EXPECT_THAT(RunImport(dialog, boxes), ElementsAre("Импорт завершен."));
    EXPECT_THAT(Calls(m_device), SizeIs(2));
    auto& protocol = *dialog.findChild<QPlainTextEdit*>();
    EXPECT_TRUE(WaitUntil([&] { return protocol.toPlainText().count("Не найдена тарифная зона.") == 2; }));
    SaveScreenshot(dialog, "smdr-import");
    SaveScreenshot(*protocol.window(), "smdr-import-errors");

    Click(dialog, "periodMode");
    Click(dialog, "Закрыть");
    const SmdrImportDialog again(1);
    EXPECT_EQ(Find<QLineEdit>(again, "fileName").text(), file);
    EXPECT_FALSE(Find<QLineEdit>(again, "fileName").isEnabled());
    EXPECT_EQ(Find<QComboBox>(again, "device").currentText(), m_device.name);
    EXPECT_EQ(Find<QDateEdit>(again, "dateTo").date(), QDate(2024, 5, 16));
}

} // namespace
} // namespace velmora::test
