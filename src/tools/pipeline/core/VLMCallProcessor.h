#pragma once

#include "tools/pipeline/core/FilePlace.h"
#include "tools/pipeline/core/HeldLines.h"
#include "tools/pipeline/core/VLMCall.h"

#include <vector>

namespace velmora {

enum class FlushReason
{
    /// No further line is waiting, though more may come: what is complete must be made durable and passed on.
    Idle,
    /// A file or a connection has ended, so an unfinished record is passed on too.
    EndOfInput,
};

/// How often calls that the database had no room for, or that wait for it to come back, are offered to it again.
inline constexpr seconds DatabaseRetryInterval = 5s;

/// What becomes of the calls that a node holds for want of room when their source can't wait for room any longer.
enum class HeldCalls
{
    /// The source will read their lines again.
    Forget,
    /// Nobody will: they go on unsaved, and the day file keeps their lines.
    PassOnUnsaved,
};

/// A node of a processor tree. A tree is used by one thread at a time.
///
/// Lines that are already waiting may share a transaction. To that end a node may hold copies of its calls back from
/// its children, in their order, until the next `Flush` at the latest, within `HeldLines`; it commits them in `Flush`
/// alone. The source flushes before it waits for more input, before it archives a file and before it ends, and where
/// the tree has no room: a file before its next line, a live link before it reads more bytes, never between the lines
/// that it has read together, which must all reach the day file before anything waits for the database. When `Flush`
/// returns, every line so far is stored or reported, unless the database has no room: then the calls wait in the node,
/// each later `Flush` may store them, and `IsWaitingForDatabase` tells; likewise while a database that is away is
/// waited for.
class IVLMCallProcessor
{
public:
    virtual ~IVLMCallProcessor() = default;

    /// Does the node's work and, whatever came of it, passes the call on. An exception travels up to the source.
    virtual void ProcessCall(VLMCall& call) = 0;
    virtual void Flush(FlushReason reason) = 0;
    /// True between the lines of one record, where a file must not be left to be resumed later.
    virtual bool HasUnfinishedRecord() const = 0;
    /// False when a node that holds lines back is to be flushed before it takes more: it has reached a limit of
    /// `HeldLines` or its share of the process's `HeldLinesBudget`, or its calls wait and the next attempt is due.
    virtual bool HasRoomForMore() const = 0;
    /// True while a node holds calls back that the database had no room for, or that wait for it to come back.
    virtual bool IsWaitingForDatabase() const = 0;
    virtual void StopWaitingForDatabase(HeldCalls fate) = 0;
    /// The lines handed on so far end at `place` of a file that the source can read again. A node that commits calls
    /// commits the place with those that it holds at the next `Flush`, also when they are none, so that a restart goes
    /// on from where the stored calls end. Told before each such `Flush`, and never by a live link or an import.
    virtual void MarkPlace(const FilePlace& place) = 0;
};

/// The base of every node. It owns no other node: whoever builds the tree keeps all of them alive while calls flow.
class CVLMCallProcessor : public IVLMCallProcessor
{
public:
    CVLMCallProcessor() = default;
    Q_DISABLE_COPY_MOVE(CVLMCallProcessor)

    /// Children get each call in the order in which they were added.
    void AddChildProcessor(IVLMCallProcessor& child) { m_children.push_back(&child); }
    void SetParent(CVLMCallProcessor& parent) { parent.AddChildProcessor(*this); }

    /// Flushes the children. A node that holds calls back passes them on first, then calls this.
    void Flush(FlushReason reason) override;
    /// The first three ask the children, and the last two tell them.
    bool HasUnfinishedRecord() const override;
    bool HasRoomForMore() const override;
    bool IsWaitingForDatabase() const override;
    void StopWaitingForDatabase(HeldCalls fate) override;
    void MarkPlace(const FilePlace& place) override;

protected:
    void ProcessChildren(VLMCall& call);

private:
    std::vector<IVLMCallProcessor*> m_children;
};

} // namespace velmora
