#include "Bench.h"
#include "common/Exception.h"
#include "common/db/DbCommand.h"
#include "common/db/DbTransaction.h"
#include "support/DirectWorker.h"
#include "support/TestInstallation.h"
#include "tools/exchange/data/DataExport.h"
#include "tools/exchange/data/DataImport.h"

#include <QTemporaryDir>

namespace velmora::bench {
namespace {

constexpr int CodeCount = 100'000;

/// Codes of a made-up country, each with a name of its own.
void AddCodes(DbConnection& db)
{
    DbTransaction transaction(db);
    DbCommand insert(db, "p_ins_tel_code");
    for (int number = 0; number < CodeCount; ++number)
    {
        const QString city = QString::number(100'000 + number);
        insert.SetParams({{"@Country_code", "999"},
                          {"@City_code", city},
                          {"@Full_code", "999" + city},
                          {"@CountryName", "Страна"},
                          {"@CityName", "Город " + city}});
        insert.Execute();
    }
    transaction.Commit();
}

qint64 CodesOf(const test::TestInstallation& installation)
{
    return installation.Db().ScalarInt("SELECT COUNT(*) FROM [tel_code] WHERE [Country_code] = '999'");
}

void RunExchange()
{
    test::DirectWorker worker;
    const QTemporaryDir folder;
    const QString fileName = folder.filePath("codes.vlm");
    {
        const test::TestInstallation source;
        AddCodes(source.Db());
        Print("export_100k_codes_s",
              Seconds([&] { ExportData({.fileName = fileName, .groups = ExportGroup::Codes}, worker); }));
    }
    const test::TestInstallation target;
    Print("import_100k_codes_s", Seconds([&] { ImportData({.fileName = fileName, .userId = 1}, worker); }));
    if (CodesOf(target) != CodeCount)
        throw VLMCommonException("not every code was imported");
    Print("reimport_100k_codes_s", Seconds([&] { ImportData({.fileName = fileName, .userId = 1}, worker); }));
    Print("peak_mb", PeakMegabytes());
}

const Case exchangeCase("exchange", "100,000 telephone codes exported and imported on SQLite", RunExchange);

} // namespace
} // namespace velmora::bench
