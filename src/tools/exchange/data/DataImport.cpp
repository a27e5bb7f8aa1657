#include "tools/exchange/data/DataImport.h"

#include "common/Exception.h"
#include "common/db/DbException.h"
#include "common/db/DbHelper.h"
#include "common/db/DbTransaction.h"
#include "common/work/WorkerContext.h"
#include "tools/exchange/data/ImportFileReader.h"
#include "tools/exchange/data/Migration.h"
#include "tools/exchange/data/TableImport.h"

#include <QFileInfo>

namespace velmora {
namespace {

/// Files before this version hold the older sections.
constexpr QStringView FirstCurrentVersion = u"2.0";

void ImportSections(ImportSession& session, ImportFileReader& reader)
{
    while (std::optional<QString> table = reader.NextTable())
    {
        if (table->startsWith(u'#'))
            table->remove(u'#');
        // The sections of users and their rights are not imported: accounts are made where they are used.
        ImportTableSection(*table, session, reader);
    }
}

void ImportDataFile(const DataImportRequest& request, IWorkerContext& worker)
{
    ImportFileReader reader(worker);
    DbConnection& db = DbGetConnection();
    try
    {
        worker.RunAllOrNothing([&] {
            if (!reader.Open(request.fileName))
                throw WrongFileType(reader.GetErrorText());

            DbTransaction transaction(db);
            ImportSession session(db, worker, request.userId);
            session.LoadMaps(AllImportMaps());
            // Compared as text, as the files have always been: 2.10 counts as older than 2.7.
            if (QString::compare(FirstCurrentVersion, reader.GetVersion()) > 0)
            {
                MigrateOldFile(session, reader);
            }
            else
            {
                session.StartOperation(QString("Импорт файла: %1").arg(request.fileName));
                ImportSections(session, reader);
                session.FinishOperation();
            }
            worker.CheckPoint();
            transaction.Commit();
        });
    }
    catch (const DbException& error)
    {
        if (error.GetReason() == DbException::Reason::Cancelled)
            throw;
        throw VLMCommonException(QString("%1\n\nПроизошла ошибка при выполнении импорта. Последняя строка:\n%2")
                                     .arg(error.GetMessage(), reader.GetCurrentLine()),
                                 error.GetCode());
    }
}

void ImportWorkbook(const DataImportRequest& request, IWorkerContext& worker)
{
    if (!request.workbooks)
        throw VLMCommonException("Неправильный формат файла.");
    if (!QFileInfo(request.fileName).isFile())
        throw VLMCommonException(QString("Ошибка открытия файла '%1'").arg(request.fileName));

    DbConnection& db = DbGetConnection();
    worker.RunAllOrNothing([&] {
        DbTransaction transaction(db);
        ImportSession session(db, worker, request.userId);
        session.LoadMaps(WorkbookImportMaps());
        session.StartOperation(QString("Импорт данных из файла '%1'").arg(request.fileName));
        request.workbooks->Import(session, request.fileName);
        session.FinishOperation();
        worker.CheckPoint();
        transaction.Commit();
    });
}

} // namespace

bool IsWorkbookFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    return extension == u"xls" || extension == u"xlsx";
}

void ImportData(const DataImportRequest& request, IWorkerContext& worker)
{
    if (IsWorkbookFile(request.fileName))
        ImportWorkbook(request, worker);
    else
        ImportDataFile(request, worker);
}

} // namespace velmora
