#include "vlmtable/data/RowStore.h"

#include "common/db/DbRecordset.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace velmora::grid {
namespace {

/// Rows a batch holds: few enough for the batches being read and packed to stay in a core's cache.
constexpr int BatchRows = 256;

using Batches = std::vector<ValueBatch>;

void Pack(std::vector<ValueColumn>& columns, Batches& batches)
{
    for (std::size_t column = 0; column < columns.size(); ++column)
        columns[column].Take(batches[column]);
}

/// Packs batches into the columns on a thread of its own while the reader fills the next ones. Only that thread
/// touches the columns until `Finish`.
class ColumnPacker
{
public:
    explicit ColumnPacker(std::vector<ValueColumn>& columns)
        : m_columns(columns)
    {
        m_batches.fill(Batches(columns.size()));
        m_thread = std::thread([this] { PackWhatIsHanded(); });
    }
    Q_DISABLE_COPY_MOVE(ColumnPacker)

    /// After a failure of the reading: the thread ends once it has packed what it was handed.
    ~ColumnPacker()
    {
        if (m_thread.joinable())
        {
            Stop();
            m_thread.join();
        }
    }

    Batches& Filling() { return m_batches[m_handed % m_batches.size()]; }

    /// Hands the batches filled over, and waits until there are empty ones to fill.
    void Hand()
    {
        std::unique_lock lock(m_mutex);
        ++m_handed;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_handed - m_packed < m_batches.size() || m_failure; });
        RethrowFailure();
    }

    /// Waits until everything handed over is packed.
    void Finish()
    {
        Stop();
        m_thread.join();
        RethrowFailure();
    }

private:
    void PackWhatIsHanded()
    {
        try
        {
            for (std::unique_lock lock(m_mutex);;)
            {
                m_changed.wait(lock, [this] { return m_packed < m_handed || m_stopping; });
                if (m_packed == m_handed)
                    return;
                lock.unlock();
                Pack(m_columns, m_batches[m_packed % m_batches.size()]);
                lock.lock();
                ++m_packed;
                m_changed.notify_all();
            }
        }
        catch (...)
        {
            const std::scoped_lock lock(m_mutex);
            m_failure = std::current_exception();
            m_changed.notify_all();
        }
    }

    void Stop()
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
        m_changed.notify_all();
    }

    void RethrowFailure() const
    {
        if (m_failure)
            std::rethrow_exception(m_failure);
    }

    std::vector<ValueColumn>& m_columns;
    std::array<Batches, 4> m_batches;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    /// Batches handed over and packed since the start; the reader fills the one after the last handed.
    std::size_t m_handed = 0;
    std::size_t m_packed = 0;
    bool m_stopping = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace

RowStore::RowStore(DbRecordset& rows, std::optional<int> rowLimit, const std::function<void()>& firstRowRead)
    : m_columns(rows.GetFieldCount())
{
    std::vector<DbValueView> values(m_columns.size());
    ColumnPacker packer(m_columns);
    for (const DbRecordset& row : rows)
    {
        if (m_rowCount == rowLimit)
            break;
        if (m_rowCount == 0 && firstRowRead)
            firstRowRead();
        row.GetValueViews(values);
        Batches& batches = packer.Filling();
        for (std::size_t column = 0; column < values.size(); ++column)
            batches[column].Add(values[column]);
        if (++m_rowCount % BatchRows == 0)
            packer.Hand();
    }
    packer.Hand();
    packer.Finish();
}

int RowStore::Append(const std::vector<DbValue>& values)
{
    Batches batches(m_columns.size());
    for (std::size_t column = 0; column < m_columns.size(); ++column)
        batches[column].Add(values[column]);
    Pack(m_columns, batches);
    return m_rowCount++;
}

} // namespace velmora::grid
