#pragma once

#include "common/DateTime.h"
#include "platform/workbook/Workbook.h"

#include <QHash>

#include <optional>

namespace velmora {

class IWorkerContext;

/// Reads a workbook prepared by hand for the import: the sheet "info" names the kind of data in its cell D1, the sheet
/// "data" has the column names in row 1, a description in row 2 and a data row in each further row whose column 1 is
/// filled:
///
///     reader.Open(fileName);
///     if (!reader.Prepare()) …
///     for (; !reader.IsEnd(); reader.NextRow())
///         name = reader.GetText("Name", 30), from = reader.GetDate("DateFrom"), …
///
/// The getters take a column by its name; an unknown column reads as an empty cell. A cell that holds a formula's
/// error fails the read, naming the cell.
class ExcelReader
{
public:
    /// Progress goes to the worker, and each row is its check point.
    explicit ExcelReader(IWorkerContext& worker);

    /// Throws "Ошибка открытия файла '…'" with the reason.
    void Open(const QString& fileName);
    /// False unless the workbook has the sheets "info" and "data", named exactly so.
    bool Prepare();
    const QString& GetKind() const { return m_kind; }

    bool IsEnd() const { return m_row > m_lastRow; }
    /// Moves to the next row whose column 1 is filled. Throws WorkStopped once the user has stopped the work.
    void NextRow();
    /// 1 for the first row of the sheet.
    int CurrentRow() const { return m_row; }

    const WorkbookCell& GetCell(QStringView column) const;
    /// A number as all its digits, rounded to a whole number; cut to `maxLength` characters unless that is 0; not
    /// trimmed.
    QString GetText(QStringView column, int maxLength = 0) const;
    /// 0 for an empty cell; a text with a point or a comma.
    double GetDouble(QStringView column) const;
    /// Nothing for an empty cell.
    std::optional<double> GetNumber(QStringView column) const;
    bool GetBool(QStringView column) const;
    /// Day zero for an empty cell. Throws for a text that is no date.
    DateTime GetDate(QStringView column) const;

    void Close();

private:
    /// The cell's value as text, for the kind and the column names too.
    QString CellText(const WorkbookCell& cell, int column) const;
    double CellNumber(const WorkbookCell& cell, QStringView column) const;
    [[noreturn]] void FailCell(int column, const QString& problem) const;
    void SkipEmptyRows();

    IWorkerContext& m_worker;
    std::optional<Workbook> m_workbook;
    const WorkbookSheet* m_data = nullptr;
    QString m_kind;
    QHash<QString, int> m_columns;
    int m_row = 0;
    int m_lastRow = -1;
};

} // namespace velmora
