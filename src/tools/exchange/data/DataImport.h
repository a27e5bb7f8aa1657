#pragma once

#include "common/Exception.h"
#include "tools/exchange/data/ImportSession.h"

#include <memory>

namespace velmora {

struct DataImportRequest
{
    QString fileName;
    /// The operations journal names this user.
    int userId = -1;
    /// Takes the workbooks; without it they are refused.
    std::shared_ptr<IWorkbookImporter> workbooks;
};

/// A file that is no data exchange file, or none at all. Nothing has been read or written.
class WrongFileType : public VLMCommonException
{
public:
    using VLMCommonException::VLMCommonException;
};

/// A workbook by its extension, in any case: ".xls" or ".xlsx".
bool IsWorkbookFile(const QString& fileName);

/// Imports a data exchange file, or a workbook, on the calling thread's connection: all of it in one transaction, or
/// nothing. A file of an older version is migrated. Throws the failure; a database failure tells the line read last.
void ImportData(const DataImportRequest& request, IWorkerContext& worker);

} // namespace velmora
