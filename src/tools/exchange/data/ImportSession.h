#pragma once

#include "tools/exchange/data/NameIdMap.h"

#include <QString>

namespace velmora {

class DbConnection;
class IWorkerContext;

/// What one run of the import shares with its importers: the worker's connection, which holds the run's transaction
/// and takes every read and write, the maps, the run's row of the operations journal and the defaults of the
/// settings. An importer calls `Worker().CheckPoint()` before every row and throws to fail the run.
class ImportSession
{
public:
    ImportSession(DbConnection& db, IWorkerContext& worker, int userId);

    DbConnection& Db() { return m_db; }
    IWorkerContext& Worker() { return m_worker; }
    NameIdMap& Map(ImportMap map) { return m_maps[map]; }

    /// Empties every map and fills those named, within the run's transaction.
    void LoadMaps(std::span<const ImportMap> maps);

    /// Opens the run's row of the operations journal; the rows that the run makes carry its id.
    void StartOperation(const QString& name);
    void FinishOperation();
    int OperationId() const { return m_operationId; }

    /// The first entries of the settings' lists of codes.
    QString DefaultCountryCode();
    QString DefaultCityCode();
    /// The first enterprise and exchange, which old files do not name. Throw when there is none.
    int DefaultEnterpriseId();
    int DefaultDeviceId();

private:
    void ReadDefaultCodes();

    DbConnection& m_db;
    IWorkerContext& m_worker;
    int m_userId;
    ImportMaps m_maps;
    int m_operationId = 0;
    std::optional<std::pair<QString, QString>> m_defaultCodes;
};

/// Imports a workbook of a known kind. The run has begun its transaction, filled `WorkbookImportMaps` and opened its
/// journal row "Импорт данных из файла '…'" before it calls `Import`, and commits only when `Import` returns.
class IWorkbookImporter
{
public:
    virtual ~IWorkbookImporter() = default;

    /// Stores the rows of the workbook through `session`. Throws "Неправильный формат файла." for a workbook of no
    /// known kind, and fails for a row that can't be stored.
    virtual void Import(ImportSession& session, const QString& fileName) = 0;
};

} // namespace velmora
