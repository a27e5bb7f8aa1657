#pragma once

#include "common/db/DbConnection.h"

#include <span>
#include <vector>

namespace velmora {

struct VLMCall;
struct VLMDevice;

/// Puts batches of one device's calls into the database, each batch in one transaction, over a connection of its own.
/// A test may stand in for it, to fail as the database can't.
class CallStore
{
public:
    /// A call of a batch, and what came of it.
    struct Entry
    {
        VLMCall* call;
        /// Of its committed row; 0 for a duplicate and after a failure.
        qint64 id = 0;
        /// Why the call, or one of its details, is not stored.
        QString failure;
    };

    CallStore(DbAddress address, const VLMDevice& device);
    virtual ~CallStore() = default;
    Q_DISABLE_COPY_MOVE(CallStore)

    /// Waits for a busy database and tries once more after a lost connection. A call that the database refuses does
    /// not keep the others out. Failures go into the entries.
    ///
    /// Throws a `DbException` when the database can't take the batch, which is no fault of its calls: of
    /// `Reason::NoRoom` when it has no room, of `Reason::ConnectionLost` when it is still away after the second try, of
    /// `Reason::Busy` when another program has held it for longer than the wait.
    /// Then the batch is to be offered again as this left it, or given up; calls at its start may be given up alone.
    /// Its entries tell whether a commit that the database never confirmed went through, so that none is stored twice.
    virtual void Store(std::span<Entry> batch);

private:
    enum class Mode
    {
        /// The quick way: the first failure undoes everything.
        Together,
        OneByOne,
    };
    using Entries = std::vector<Entry*>;

    void Attempt(const Entries& entries, Mode mode);
    void FindContacts(const Entries& entries);
    bool IsCommitted(const Entries& entries);
    void InsertOneByOne(const Entries& entries);
    void InsertCalls(const Entries& entries);
    void InsertMobileCalls(const Entries& entries);
    void InsertDetails(const Entries& entries);
    Entries WithoutDuplicates(const Entries& entries);

    DbConnection m_db;
    const VLMDevice& m_device;
    /// A commit of the entries' rows was sent and not confirmed. It lasts until their batch is stored or given up.
    bool m_inDoubt = false;
};

} // namespace velmora
