#include "tools/exchange/calls/FileImport.h"

#include "common/Exception.h"
#include "common/db/DbHelper.h"
#include "tools/base/OperationLog.h"
#include "tools/pipeline/writers/VLMDbWriter.h"

namespace velmora {

FileImport::FileImport(IWorkerContext& worker, const VLMDevice& device, IVLMLog& log)
    : m_worker(worker)
    , m_log(log)
    , m_source({device, *this})
    , m_onStop(worker.StopToken(), [this] { m_source.Stop(); })
{
    m_source.SetProgress(&worker);
}

int FileImport::StartJournal(const QString& name, int userId)
{
    m_worker.CheckPoint();
    const int operationId = StartOperation(DbGetConnection(), name, userId);
    m_source.SetOperationId(operationId);
    return operationId;
}

void FileImport::CheckOutcome()
{
    m_worker.CheckPoint();
    if (m_hasUnstoredCalls)
        throw VLMCommonException("Не все звонки удалось сохранить в базе данных. Причина указана в протоколе ошибок.");
}

void FileImport::ReportMessage(LogMessageType type, const QString& source, const QString& message, const QString& param)
{
    m_hasUnstoredCalls |= source == VLMDbWriter::LogSource && !param.isEmpty();
    m_log.ReportMessage(type, source, message, param);
}

} // namespace velmora
