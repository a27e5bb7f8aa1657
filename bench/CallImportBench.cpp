#include "Bench.h"
#include "common/Exception.h"
#include "common/TextFile.h"
#include "common/db/DbHelper.h"
#include "common/work/WorkerThread.h"
#include "common/work/ui/ProgressSink.h"
#include "demo/office/CallGenerator.h"
#include "demo/office/OfficeBooks.h"
#include "support/TestInstallation.h"
#include "tools/base/OperationLog.h"
#include "tools/exchange/calls/SmdrImport.h"
#include "tools/exchange/worker/ui/VLMScreenLog.h"
#include "tools/pipeline/chain/CallChain.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/reporting/VLMFileLog.h"
#include "tools/pipeline/sources/VLMFileDataSource.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextBlock>
#include <QTimer>

#include <thread>

namespace velmora::bench {
namespace {

constexpr int OfficeExchange = 1;
constexpr int LineCount = 100'000;
constexpr int Rounds = 3;
constexpr int ErrorCount = 50'000;

void WriteOfficeLog(const QString& fileName)
{
    CTextFile file(fileName, CTextFile::Mode::Rewrite);
    int written = 0;
    for (DateTime day = *MakeDateTime(2024, 1, 1); written < LineCount; day += days(1))
    {
        for (const demo::OfficeCall& call : demo::CallsOfDay(day))
        {
            if (written++ < LineCount)
                file.Write(demo::SmdrLine(call).append(u"\r\n"));
        }
    }
}

void RunBareChain(const QString& fileName)
{
    VLMDevice device;
    device.Load(OfficeExchange);
    VLMFileLog log(device.id);
    VLMFileDataSource source({device, log});
    const CallChain chain(CallChain::Purpose::Import, source, device, log, log);
    // An import's calls carry its journal row, which the index for rolling it back takes in.
    source.SetOperationId(StartOperation(DbGetConnection(), "Импорт файла SMDR: " + fileName, 1));
    source.ProcessFile(fileName);
}

/// With all that the dialog adds: the worker thread, the progress bar and the screen log.
void RunImport(const QString& fileName)
{
    QProgressBar bar;
    bar.show();
    ProgressSink progress;
    progress.SetProgressBar(&bar);
    VLMScreenLog log(&bar);

    QEventLoop loop;
    WorkerThread worker(progress);
    QObject::connect(&worker, &WorkerThread::Finished, &loop, &QEventLoop::quit);
    worker.Start([&](IWorkerContext& context) {
        ImportSmdr({.userId = 1, .deviceId = OfficeExchange, .path = fileName}, context, log, log);
    });
    loop.exec();
}

double LinesPerSecond(DbKind kind, void (*run)(const QString&))
{
    const test::TestInstallation installation(kind);
    demo::AddOffice(installation.Db());
    const QString fileName = installation.TempPath("calls.txt");
    WriteOfficeLog(fileName);

    const double elapsed = Seconds([&] { run(fileName); });
    if (installation.Db().ScalarInt("SELECT COUNT(*) FROM [pbx_call]") != LineCount)
        throw VLMCommonException("not every call was stored");
    return LineCount / elapsed;
}

void RunSmdr()
{
    for (const auto& [kind, engine] : {std::pair{DbKind::Sqlite, QString("sqlite")}, {DbKind::Postgres, "postgres"}})
    {
        double bare = 0;
        double imported = 0;
        for (int round = 0; round < Rounds; ++round)
        {
            bare = std::max(bare, LinesPerSecond(kind, RunBareChain));
            imported = std::max(imported, LinesPerSecond(kind, RunImport));
        }
        Print(engine + "_bare_lines_per_s", bare);
        Print(engine + "_import_lines_per_s", imported);
        Print(engine + "_import_ratio", imported / bare);
    }
}

void RunScreenLog()
{
    QWidget owner;
    VLMScreenLog log(&owner);
    const QTextDocument& text = *owner.findChild<QPlainTextEdit*>()->document();
    const QString line = demo::SmdrLine(demo::CallsOfDay(*MakeDateTime(2024, 1, 10)).front());

    QEventLoop loop;
    QElapsedTimer sinceTurn;
    qint64 longestStall = 0;
    QTimer watch;
    watch.callOnTimeout([&] {
        longestStall = std::max(longestStall, sinceTurn.restart());
        if (text.lastBlock().previous().text() == "end")
            loop.quit();
    });
    watch.start(1ms);
    sinceTurn.start();

    double reporting = 0;
    Print("all_shown_s", Seconds([&] {
              const std::jthread reporter([&] {
                  reporting = Seconds([&] {
                      for (int number = 0; number < ErrorCount; ++number)
                          log.ReportMessage(LogMessageType::Error, "CallRate", "Не найдена тарифная зона.", line);
                  });
                  log.WriteString("end");
              });
              loop.exec();
          }));
    Print("reporting_s", reporting);
    Print("longest_stall_ms", static_cast<double>(longestStall));
    Print("peak_mb", PeakMegabytes());
}

const Case smdrCase("smdr", "the SMDR import against the bare pipeline, the best of three runs", RunSmdr);
const Case screenLogCase("screenlog", "50,000 errors in the window of an import", RunScreenLog);

} // namespace
} // namespace velmora::bench
