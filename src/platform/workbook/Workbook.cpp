#include "platform/workbook/Workbook.h"

#include "common/Exception.h"
#include "platform/workbook/WorkbookFormats.h"

#include <QFile>

namespace velmora {

const WorkbookCell& WorkbookSheet::Cell(int row, int column) const
{
    static const WorkbookCell empty;
    const auto found = m_cells.find(Key(row, column));
    return found == m_cells.end() ? empty : found->second;
}

int WorkbookSheet::LastRow(int column) const
{
    const auto found = m_lastRows.find(column);
    return found == m_lastRows.end() ? 0 : found->second;
}

void WorkbookSheet::SetCell(int row, int column, WorkbookCell cell)
{
    if (cell.type == WorkbookCell::Type::Text && cell.text.isEmpty())
        cell.type = WorkbookCell::Type::Empty;
    if (cell.IsEmpty())
    {
        m_cells.erase(Key(row, column));
        return;
    }
    m_cells.insert_or_assign(Key(row, column), std::move(cell));
    int& last = m_lastRows[column];
    last = std::max(last, row);
}

const WorkbookSheet* Workbook::FindSheet(QStringView name) const
{
    for (const WorkbookSheet& sheet : m_sheets)
        if (sheet.Name() == name)
            return &sheet;
    return nullptr;
}

Workbook Workbook::Read(const QString& path)
{
    const auto fail = [&](const QString& reason) {
        return VLMCommonException(QStringLiteral("Ошибка открытия файла '%1': %2").arg(path, reason));
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw fail(file.errorString());
    const QByteArray head = file.read(8);
    file.close();

    try
    {
        Workbook workbook;
        if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
            ReadBiffWorkbook(path, workbook);
        else if (head.startsWith("PK\x03\x04"))
            ReadXlsxWorkbook(path, workbook);
        else
            throw WorkbookFormatError{QStringLiteral("это не книга Excel")};
        return workbook;
    }
    catch (const WorkbookFormatError& error)
    {
        throw fail(error.reason);
    }
}

} // namespace velmora
