#include "tools/exchange/data/ImportSession.h"

#include "common/Exception.h"
#include "common/Text.h"
#include "common/db/DbConnection.h"
#include "tools/base/OperationLog.h"

namespace velmora {
namespace {

/// The settings hold comma lists of codes where an exchange serves several; the first one is the office's own.
QString FirstCode(const QString& list)
{
    const QStringList codes = SplitString(list, u",");
    return codes.isEmpty() ? QString() : codes.first();
}

int PositiveOrFail(qint64 id, const char* failure)
{
    if (id <= 0)
        throw VLMCommonException(failure);
    return static_cast<int>(id);
}

} // namespace

ImportSession::ImportSession(DbConnection& db, IWorkerContext& worker, int userId)
    : m_db(db)
    , m_worker(worker)
    , m_userId(userId)
{}

void ImportSession::LoadMaps(std::span<const ImportMap> maps)
{
    m_maps.Load(m_db, maps);
}

void ImportSession::StartOperation(const QString& name)
{
    m_operationId = velmora::StartOperation(m_db, name, m_userId);
}

void ImportSession::FinishOperation()
{
    velmora::FinishOperation(m_db, m_operationId);
}

QString ImportSession::DefaultCountryCode()
{
    ReadDefaultCodes();
    return m_defaultCodes->first;
}

QString ImportSession::DefaultCityCode()
{
    ReadDefaultCodes();
    return m_defaultCodes->second;
}

void ImportSession::ReadDefaultCodes()
{
    if (m_defaultCodes)
        return;
    const DbRecordset settings = m_db.OpenRecordset("SELECT * FROM [settings] ORDER BY [Id]");
    m_defaultCodes.emplace();
    if (!settings.IsEOF())
        m_defaultCodes.emplace(FirstCode(settings.GetString("DefaultCountryCode")),
                               FirstCode(settings.GetString("DefaultCityCode")));
}

int ImportSession::DefaultEnterpriseId()
{
    return PositiveOrFail(m_db.ScalarInt("SELECT MIN([Id]) FROM [enterprise]"),
                          "В справочнике предприятий должна быть хотя бы одна запись.");
}

int ImportSession::DefaultDeviceId()
{
    return PositiveOrFail(m_db.ScalarInt("SELECT MIN([Id]) FROM [device]"),
                          "В справочнике устройств должна быть хотя бы одна запись.");
}

} // namespace velmora
