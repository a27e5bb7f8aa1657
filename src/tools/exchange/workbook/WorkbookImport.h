#pragma once

#include "tools/exchange/data/ImportSession.h"

namespace velmora {

/// Imports the workbooks prepared by hand: the kind in D1 of the sheet "info" says what the sheet "data" holds. See
/// docs/import.md for the layouts.
class WorkbookImport final : public IWorkbookImporter
{
public:
    void Import(ImportSession& session, const QString& fileName) override;
};

} // namespace velmora
