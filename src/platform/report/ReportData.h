#pragma once

#include "common/db/DbValue.h"
#include "platform/report/ReportLayout.h"

#include <QHash>

namespace velmora {
class DbRecordset;
}

namespace velmora::report {

/// Rows in a row with the same value of a group's field, and their sums.
struct GroupRun
{
    /// 0 for the outermost group, -1 for the whole report.
    int level = -1;
    int firstRow = 0;
    int endRow = 0;
    /// One for each summed field, in the order of `ReportData::SummedFields`. Money is the sum of its figures as
    /// printed, so that a total is what its rows add up to.
    std::vector<double> sums;
    /// The money among them in kopecks, exact for any number of rows, while the rows are being added.
    std::vector<qint64> kopecks;

    int Count() const { return endRow - firstRow; }
    int LastRow() const { return std::max(firstRow, endRow - 1); }
};

/// What the report shows under the headings of its columns, from the top down.
struct Block
{
    enum class Kind : std::uint8_t
    {
        GroupHeader,
        Row,
        GroupFooter,
        Total,
        Summary,
        Empty,
    };
    Kind kind;
    /// A row, or a group run.
    int index = 0;
};

/// NULL first, numbers by value, texts ignoring case and then by case.
int CompareValues(const DbValue& left, const DbValue& right);

/// The rows of a report, holding only the fields that its layout names.
class ReportData
{
public:
    ReportData() = default;
    /// Reads every row, and puts the rows of each group together. A field that the layout names and the rows lack
    /// throws, naming the layout's line.
    ReportData(const ReportLayout& layout, DbRecordset& rows);

    int RowCount() const { return m_rowCount; }
    /// -1 for a field that the layout doesn't name.
    int FieldIndex(const QString& name) const { return m_fieldIndex.value(name.toLower(), -1); }
    const DbValue& Cell(int row, int field) const;
    /// That of the field's column, or else text.
    Format FormatOf(int field) const { return m_formats[field]; }

    /// The position of the field among the sums of a run; -1 when it is not summed.
    int SumIndex(int field) const { return m_sumIndex.value(field, -1); }
    const std::vector<GroupRun>& Runs() const { return m_runs; }
    const GroupRun& Whole() const { return m_whole; }
    const std::vector<Block>& Blocks() const { return m_blocks; }

private:
    /// Values in chunks of one size, so that adding one never moves those already there, nor holds two copies of them.
    class Cells
    {
    public:
        void push_back(DbValue value)
        {
            if (m_size % ChunkSize == 0)
                m_chunks.emplace_back().reserve(ChunkSize);
            m_chunks.back().push_back(std::move(value));
            ++m_size;
        }
        const DbValue& operator[](std::size_t index) const { return m_chunks[index / ChunkSize][index % ChunkSize]; }

    private:
        static constexpr std::size_t ChunkSize = 1 << 16;
        std::vector<std::vector<DbValue>> m_chunks;
        std::size_t m_size = 0;
    };

    /// A field of money whose figure is made of others'.
    struct DerivedFigure
    {
        int field;
        /// The fields whose figures add up to it, or the one whose figure it is the tax of.
        std::vector<int> addends;
        int taxOf = -1;
    };

    void BindFields(const ReportLayout& layout, const DbRecordset& rows);
    /// Writes the money of a row as it is printed, and the figures that are made of others from theirs.
    void MakeFigures(std::vector<DbValue>& row) const;
    void CloseSums(GroupRun& run) const;
    std::size_t Offset(int sourceRow) const;
    void AddRow(int row);
    void CloseRuns(int fromLevel);
    void AddToSums(GroupRun& run, int row);

    QHash<QString, int> m_fieldIndex;
    std::vector<int> m_sourceColumns;
    std::vector<Format> m_formats;
    QHash<int, int> m_sumIndex;
    std::vector<int> m_summedFields;
    std::vector<int> m_groupFields;
    std::vector<int> m_moneyFields;
    std::vector<DerivedFigure> m_derived;

    /// Row by row in the order of the statement; `m_order` gives that of the report.
    Cells m_cells;
    std::vector<int> m_order;
    int m_rowCount = 0;
    std::vector<GroupRun> m_runs;
    /// Indexes into `m_runs` of the groups that the last row is in, outermost first.
    std::vector<int> m_open;
    GroupRun m_whole;
    std::vector<Block> m_blocks;
};

} // namespace velmora::report
