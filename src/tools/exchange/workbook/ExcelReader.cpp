#include "tools/exchange/workbook/ExcelReader.h"

#include "common/Exception.h"
#include "common/Text.h"
#include "common/work/WorkerContext.h"

#include <QLocale>

#include <cmath>

namespace velmora {
namespace {

constexpr int FirstDataRow = 3;

/// "C5"
QString CellName(int row, int column)
{
    QString letters;
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters + QString::number(row);
}

} // namespace

ExcelReader::ExcelReader(IWorkerContext& worker)
    : m_worker(worker)
{}

void ExcelReader::Open(const QString& fileName)
{
    Close();
    m_workbook = Workbook::Read(fileName);
}

bool ExcelReader::Prepare()
{
    m_kind.clear();
    m_columns.clear();
    m_data = nullptr;
    if (!m_workbook)
        return false;
    const WorkbookSheet* info = m_workbook->FindSheet(u"info");
    const WorkbookSheet* data = m_workbook->FindSheet(u"data");
    if (!info || !data)
        return false;

    // Where a failure to read the kind is to be reported.
    m_data = info;
    m_row = 1;
    m_kind = CellText(info->Cell(1, 4), 4);
    m_data = data;
    for (int column = 1; !data->Cell(1, column).IsEmpty(); ++column)
        m_columns.insert(CellText(data->Cell(1, column), column), column);

    // Every row down to the last one of column 1; those between with column 1 empty are skipped.
    m_lastRow = data->LastRow(1);
    m_worker.SetRange(0, m_lastRow);
    m_row = FirstDataRow;
    SkipEmptyRows();
    m_worker.SetCurrent(m_row);
    return true;
}

void ExcelReader::NextRow()
{
    m_worker.CheckPoint();
    ++m_row;
    SkipEmptyRows();
    m_worker.SetCurrent(m_row);
}

void ExcelReader::SkipEmptyRows()
{
    while (m_row <= m_lastRow && m_data->Cell(m_row, 1).IsEmpty())
        ++m_row;
}

const WorkbookCell& ExcelReader::GetCell(QStringView column) const
{
    static const WorkbookCell empty;
    const int number = m_columns.value(column.toString());
    return number == 0 || !m_data ? empty : m_data->Cell(m_row, number);
}

QString ExcelReader::GetText(QStringView column, int maxLength) const
{
    QString text = CellText(GetCell(column), m_columns.value(column.toString()));
    if (maxLength > 0 && text.size() > maxLength)
        text.truncate(maxLength);
    return text;
}

QString ExcelReader::CellText(const WorkbookCell& cell, int column) const
{
    switch (cell.type)
    {
    case WorkbookCell::Type::Empty:
        return {};
    case WorkbookCell::Type::Text:
        return cell.text;
    case WorkbookCell::Type::Error:
        FailCell(column, cell.text);
    case WorkbookCell::Type::Boolean:
        // As the spreadsheet converts its truth to a number.
        return cell.number != 0 ? QStringLiteral("-1") : QStringLiteral("0");
    default:
    {
        // A phone number typed as a number keeps every digit; a fraction is rounded off.
        const double whole = std::round(cell.number);
        return whole == 0 ? QStringLiteral("0") : QString::number(whole, 'f', 0);
    }
    }
}

double ExcelReader::CellNumber(const WorkbookCell& cell, QStringView column) const
{
    switch (cell.type)
    {
    case WorkbookCell::Type::Empty:
        return 0;
    case WorkbookCell::Type::Text:
        return ParseDouble(cell.text);
    case WorkbookCell::Type::Error:
        FailCell(m_columns.value(column.toString()), cell.text);
    case WorkbookCell::Type::Boolean:
        return cell.number != 0 ? -1 : 0;
    default:
        return cell.number;
    }
}

double ExcelReader::GetDouble(QStringView column) const
{
    return CellNumber(GetCell(column), column);
}

std::optional<double> ExcelReader::GetNumber(QStringView column) const
{
    const WorkbookCell& cell = GetCell(column);
    if (cell.IsEmpty() || (cell.type == WorkbookCell::Type::Text && cell.text.trimmed().isEmpty()))
        return std::nullopt;
    return CellNumber(cell, column);
}

bool ExcelReader::GetBool(QStringView column) const
{
    const WorkbookCell& cell = GetCell(column);
    if (cell.type == WorkbookCell::Type::Text)
        return ParseBool(cell.text.trimmed());
    return CellNumber(cell, column) != 0;
}

DateTime ExcelReader::GetDate(QStringView column) const
{
    const WorkbookCell& cell = GetCell(column);
    if (cell.type == WorkbookCell::Type::Text)
    {
        const QString text = cell.text.trimmed();
        if (text.isEmpty())
            return DayZero;
        if (const std::optional<DateTime> date = ParseDateTime(text))
            return *date;
        FailCell(m_columns.value(column.toString()), QStringLiteral("'%1' не дата").arg(text));
    }
    if (cell.IsEmpty())
        return DayZero;
    const double count = CellNumber(cell, column);
    if (const std::optional<DateTime> date = FromDayCount(count))
        return *date;
    FailCell(m_columns.value(column.toString()),
             QStringLiteral("%1 не дата").arg(QString::number(count, 'g', QLocale::FloatingPointShortest)));
}

void ExcelReader::FailCell(int column, const QString& problem) const
{
    throw VLMCommonException(QStringLiteral("Ячейка %1 листа '%2': %3")
                                 .arg(CellName(m_row, column), m_data ? m_data->Name() : QString(), problem));
}

void ExcelReader::Close()
{
    m_workbook.reset();
    m_data = nullptr;
    m_kind.clear();
    m_columns.clear();
    m_row = 0;
    m_lastRow = -1;
}

} // namespace velmora
