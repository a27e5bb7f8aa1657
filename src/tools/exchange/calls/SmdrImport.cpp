#include "tools/exchange/calls/SmdrImport.h"

#include "common/Exception.h"
#include "common/db/DbHelper.h"
#include "common/db/DbTransaction.h"
#include "tools/base/OperationLog.h"
#include "tools/exchange/calls/FileImport.h"
#include "tools/pipeline/chain/CallChain.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/sources/FolderWalk.h"

#include <QFileInfo>
#include <QScopeGuard>

namespace velmora {
namespace {

void ImportFiles(const SmdrImportRequest& request, FileImport& files)
{
    const int operationId = files.StartJournal("Импорт файла SMDR: " + request.path, request.userId);
    if (request.mode == SmdrImportMode::File)
        files.Source().ProcessFile(request.path);
    else
        files.Source().ProcessDir(request.path);
    FinishOperation(DbGetConnection(), operationId);
    files.CheckOutcome();
}

/// Deletes nothing that could not come back: a day without a file keeps its calls.
void DeleteCallsOf(const QStringList& dayFiles, const VLMDevice& device)
{
    if (!device.isSaveToDb)
        throw VLMCommonException(QString("Для источника \"%1\" отключено сохранение звонков в базу данных. "
                                         "Старые данные не удалены.")
                                     .arg(device.name));

    DbConnection& db = DbGetConnection();
    DbTransaction transaction(db);
    for (const QString& file : dayFiles)
    {
        if (!QFileInfo(file).isReadable())
            throw VLMCommonException(QString("Ошибка открытия файла '%1'").arg(file));
        const std::optional<DateTime> day = DayOfFile(file);
        db.Run("p_clear_pbx_call_by_device", {{"@DateFrom", day}, {"@DateTo", day}, {"@DeviceId", device.id}});
    }
    transaction.Commit();
}

void ImportPeriod(const SmdrImportRequest& request, const VLMDevice& device, IWorkerContext& worker, FileImport& files)
{
    const QString folder = device.ExpandedLogDir();
    const QStringList dayFiles = ListDayFiles(folder, request.dateFrom, request.dateTo);
    if (dayFiles.isEmpty())
        throw VLMCommonException(QString("В каталоге '%1' нет файлов за указанный период.").arg(folder));

    if (request.deleteOldData)
    {
        if (!worker.Ask("Данные за указанный период будут удалены. Продолжать?"))
            throw WorkStopped();
        DeleteCallsOf(dayFiles, device);
    }

    auto warnOfMissingCalls = qScopeGuard([&] {
        if (request.deleteOldData)
            files.Log().ReportMessage(LogMessageType::Warning, "Импорт SMDR",
                                      "Старые данные удалены, а импорт не завершен. Повторите его за тот же период.");
    });
    files.Source().ProcessPeriod(request.dateFrom, request.dateTo, folder);
    files.CheckOutcome();
    warnOfMissingCalls.dismiss();
}

} // namespace

void ImportSmdr(const SmdrImportRequest& request, IWorkerContext& worker, IVLMLog& log, IVLMCallProcessor& errorLog)
{
    VLMDevice device;
    if (!device.Init(request.deviceId, log))
        throw VLMCommonException("Ошибка определения параметров устройства.");

    FileImport files(worker, device, log);
    const CallChain chain(CallChain::Purpose::Import, files.Source(), device, files.Log(), errorLog);
    if (request.mode == SmdrImportMode::Period)
        ImportPeriod(request, device, worker, files);
    else
        ImportFiles(request, files);
}

} // namespace velmora
