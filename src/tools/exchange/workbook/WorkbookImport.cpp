#include "tools/exchange/workbook/WorkbookImport.h"

#include "common/Exception.h"
#include "tools/exchange/workbook/WorkbookRun.h"

namespace velmora {
namespace {

struct SheetKind
{
    const char* kind;
    void (*import)(WorkbookRun&);
};

// Compared exactly, case included.
constexpr SheetKind Kinds[] = {
    {"phonebook", ImportPhonebookSheet}, {"abonent", ImportAbonentSheet}, {"tariff", ImportTariffSheet},
    {"tel_code", ImportTelCodeSheet},    {"def", ImportNumberRangeSheet},
};

} // namespace

void WorkbookImport::Import(ImportSession& session, const QString& fileName)
{
    ExcelReader reader(session.Worker());
    reader.Open(fileName);
    if (!reader.Prepare())
        throw VLMCommonException("Неправильный формат файла.");
    for (const SheetKind& kind : Kinds)
        if (reader.GetKind() == QLatin1String(kind.kind))
        {
            WorkbookRun run(session, reader);
            kind.import(run);
            return;
        }
    throw VLMCommonException("Неправильный формат файла.");
}

} // namespace velmora
