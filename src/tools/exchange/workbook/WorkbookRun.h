#pragma once

#include "tools/exchange/data/ImportSession.h"
#include "tools/exchange/workbook/ExcelReader.h"

#include <functional>

namespace velmora {

class DbCommand;

/// One run over a workbook: its reader, positioned on the first row, and the session with the run's transaction.
/// The helpers find a related row by name or create it, and teach the map its new id.
class WorkbookRun
{
public:
    WorkbookRun(ImportSession& session, ExcelReader& reader)
        : m_session(session)
        , m_reader(reader)
    {}

    ImportSession& Session() { return m_session; }
    ExcelReader& Reader() { return m_reader; }
    DbConnection& Db() { return m_session.Db(); }
    NameIdMap& Map(ImportMap map) { return m_session.Map(map); }

    /// Calls `store` for each row, the rows whose column 1 is empty left out. Throws WorkStopped once the user has
    /// stopped the work.
    void ForEachRow(const std::function<void()>& store);

    int GetOrAddEnterprise(const QString& name);
    int GetOrAddDepartment(int enterpriseId, const QString& name);
    int GetOrAddAbonent(int departmentId, const QString& name);
    /// 0, and nothing made, for an empty name.
    int GetOrAddPhonebookList(const QString& name);
    int GetOrAddPhonebookCategory(const QString& name);
    int GetOrAddOperator(const QString& name);
    int GetOrAddZone(int operatorId, const QString& name);

    /// The id in the map, or the id that `insert` returns, which the map then learns.
    int GetOrAdd(ImportMap map, const QString& key, const std::function<qint64()>& insert);

    enum class Journal
    {
        /// The table records the operation that made a row.
        Stamped,
        Unstamped,
    };
    /// Updates the row that the map knows by its key with `p_upd_TABLE`, or else inserts it with `p_ins_TABLE`, which
    /// the map learns. `params` sets the values of both. Returns the row's id.
    int UpdateOrInsert(ImportMap map, const QString& key, const QString& table,
                       const std::function<void(DbCommand&)>& params, Journal journal = Journal::Stamped);

private:
    ImportSession& m_session;
    ExcelReader& m_reader;
};

/// "20260131": dates in the keys of the maps.
QString KeyDate(DateTime date);

void ImportPhonebookSheet(WorkbookRun& run);
void ImportAbonentSheet(WorkbookRun& run);
void ImportTariffSheet(WorkbookRun& run);
void ImportTelCodeSheet(WorkbookRun& run);
void ImportNumberRangeSheet(WorkbookRun& run);

} // namespace velmora
