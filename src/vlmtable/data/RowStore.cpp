#include "vlmtable/data/RowStore.h"

#include "common/db/DbRecordset.h"

#include <future>

namespace velmora::grid {
namespace {

constexpr int BatchRows = 2048;

class ColumnReader
{
public:
    explicit ColumnReader(int column)
        : m_field(column)
    {}

    void Read(const DbRecordset& row, ValueBatch& batch)
    {
        if (const std::string_view text = m_hasTexts ? row.GetUtf8(m_field) : ""; !text.empty())
            return batch.AddText(text);

        const DbValue value = row.GetValue(m_field);
        batch.Add(value);
        if (value.As<QString>())
            m_hasTexts = row.GetFieldType(m_field) == DbType::Text;
    }

private:
    DbField m_field;
    /// Texts are taken as bytes, without making a QString of each. A computed column shows its type only in time.
    bool m_hasTexts = false;
};

} // namespace

RowStore::RowStore(DbRecordset& rows, std::optional<int> rowLimit, const std::function<void()>& firstRowRead)
    : m_columns(rows.GetFieldCount())
{
    std::vector<ColumnReader> readers;
    readers.reserve(rows.GetFieldCount());
    for (int column = 0; column < rows.GetFieldCount(); ++column)
        readers.emplace_back(column);

    std::vector<ValueBatch> reading(readers.size());
    std::vector<ValueBatch> packing(readers.size());
    std::future<void> packed;
    const auto waitForPacking = [&] {
        if (packed.valid())
            packed.get();
    };

    for (const DbRecordset& row : rows)
    {
        if (m_rowCount == rowLimit)
            break;
        if (m_rowCount == 0 && firstRowRead)
            firstRowRead();
        for (std::size_t column = 0; column < readers.size(); ++column)
            readers[column].Read(row, reading[column]);
        if (++m_rowCount % BatchRows == 0)
        {
            waitForPacking();
            std::swap(reading, packing);
            packed = std::async(std::launch::async, [this, &packing] { Pack(packing); });
        }
    }
    waitForPacking();
    Pack(reading);
}

int RowStore::Append(const std::vector<DbValue>& values)
{
    std::vector<ValueBatch> batches(m_columns.size());
    for (std::size_t column = 0; column < m_columns.size(); ++column)
        batches[column].Add(values[column]);
    Pack(batches);
    return m_rowCount++;
}

void RowStore::Pack(std::vector<ValueBatch>& batches)
{
    for (std::size_t column = 0; column < m_columns.size(); ++column)
        m_columns[column].Take(batches[column]);
}

} // namespace velmora::grid
