#pragma once

#include <QString>

#include <unordered_map>
#include <vector>

namespace velmora {

/// One cell as the file stores it. A formula cell holds the value it had when the file was last saved.
struct WorkbookCell
{
    enum class Type
    {
        Empty,
        Text,
        Number,
        /// A number shown as a date or a time.
        Date,
        Boolean,
        /// A formula that failed: `text` holds its code, such as "#DIV/0!".
        Error,
    };

    Type type = Type::Empty;
    /// Number; Date as days since 30.12.1899 with the time as the fraction, whatever date system the file uses;
    /// Boolean as 0 or 1.
    double number = 0;
    /// Text (never empty: an empty text is an empty cell) and Error.
    QString text;

    bool IsEmpty() const { return type == Type::Empty; }
};

class WorkbookSheet
{
public:
    explicit WorkbookSheet(QString name)
        : m_name(std::move(name))
    {}

    const QString& Name() const { return m_name; }
    /// Rows and columns count from 1. Outside the filled area the cell is empty.
    const WorkbookCell& Cell(int row, int column) const;
    /// The last row in which the column is filled; 0 when it is empty throughout.
    int LastRow(int column) const;

    void SetCell(int row, int column, WorkbookCell cell);

private:
    static quint64 Key(int row, int column) { return quint64(quint32(row)) << 32 | quint32(column); }

    QString m_name;
    std::unordered_map<quint64, WorkbookCell> m_cells;
    std::unordered_map<int, int> m_lastRows;
};

/// The sheets of an ".xls" (Excel 97 and later) or ".xlsx" workbook, read whole. The content decides which of the two a
/// file is, not its name.
class Workbook
{
public:
    /// Throws VLMCommonException "Ошибка открытия файла '…'" with the reason when the file is missing, damaged, of
    /// another kind, protected by a password or older than Excel 97.
    static Workbook Read(const QString& path);

    const std::vector<WorkbookSheet>& Sheets() const { return m_sheets; }
    /// The first sheet of that name, compared exactly; null when there is none.
    const WorkbookSheet* FindSheet(QStringView name) const;

    WorkbookSheet& AddSheet(QString name) { return m_sheets.emplace_back(std::move(name)); }

private:
    std::vector<WorkbookSheet> m_sheets;
};

} // namespace velmora
