#include "tools/exchange/calls/BillImport.h"

#include "common/Exception.h"
#include "common/db/DbHelper.h"
#include "tools/base/OperationLog.h"
#include "tools/base/VLMSettings.h"
#include "tools/exchange/calls/FileImport.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/core/VLMObjectManager.h"
#include "tools/pipeline/parsers/VLMOperatorBillParser.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"
#include "tools/pipeline/writers/VLMDbWriter.h"

namespace velmora {
namespace {

template <typename Node, typename... Arguments>
Node MakeNode(const char* failureText, Arguments&... arguments)
{
    try
    {
        return Node(arguments...);
    }
    catch (const VLMCommonException& error)
    {
        throw VLMCommonException(QString("%1\n%2").arg(failureText, error.GetMessage()));
    }
}

void Undo(int operationId)
{
    try
    {
        DbGetConnection().Run("p_undo_bill_import", {{"@OperationId", operationId}});
    }
    catch (const VLMCommonException& error)
    {
        throw VLMCommonException("Импорт не завершен. Прежде чем повторить его, откатите его в журнале операций.\n" +
                                 error.GetMessage());
    }
}

} // namespace

QString BillTemplateDir()
{
    return VLMSettings::DataDir() + "ini/operator/";
}

void ImportBill(const BillImportRequest& request, IWorkerContext& worker, IVLMLog& log)
{
    VLMDevice device{.isSaveIncoming = request.saveIncoming,
                     .isSaveSms = request.saveSms,
                     .isSaveMms = request.saveMms,
                     .isSaveGprs = request.saveGprs};
    FileImport bill(worker, device, log);
    VLMRefbookManager books;
    VLMObjectManager objects{.log = bill.Log(), .device = device, .refbookManager = &books};
    objects.CreateProfile(BillTemplateDir() + request.format + ".ini");

    auto parser = MakeNode<VLMOperatorBillParser>("Ошибка инициализации парсера.", objects);
    auto numbers = MakeNode<VLMNumberProcessor>("Ошибка инициализации обработчика номеров.", books, objects.profile);
    auto writer = MakeNode<VLMDbWriter>("Ошибка инициализации модуля записи в базу.", device, bill.Log());
    parser.SetParent(bill.Source());
    numbers.SetParent(parser);
    writer.SetParent(numbers);

    const int operationId = bill.StartJournal("Импорт мобильного трафика: " + request.fileName, request.userId);
    try
    {
        bill.Source().ProcessFile(request.fileName);
        bill.CheckOutcome();
        FinishOperation(DbGetConnection(), operationId);
    }
    catch (...)
    {
        Undo(operationId);
        throw;
    }
}

} // namespace velmora
