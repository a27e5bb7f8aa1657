#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/core/VLMLog.h"

#include <gmock/gmock.h>

#include <functional>
#include <mutex>

// Stand-ins for the ends of a chain. A test may look at them while a source's thread writes.
namespace velmora::test {

class RecordingLog : public IVLMLog
{
public:
    struct Entry
    {
        QString message;
        QString param;
        /// Empty for a bare line.
        QString source;
        LogMessageType type = LogMessageType::Success;
    };

    void ReportMessage(LogMessageType type, const QString& source, const QString& message,
                       const QString& param) override
    {
        const std::lock_guard lock(m_mutex);
        m_entries.push_back({message, param, source, type});
    }
    void WriteString(const QString& text) override { ReportMessage(LogMessageType::Success, {}, text, {}); }

    std::vector<Entry> Entries() const
    {
        const std::lock_guard lock(m_mutex);
        return m_entries;
    }
    /// Messages as "source: message".
    QStringList Lines() const
    {
        QStringList lines;
        for (const Entry& entry : Entries())
            lines.append(entry.source.isEmpty() ? entry.message : entry.source + ": " + entry.message);
        return lines;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

/// A node that keeps a copy of every record that reaches it.
class CallRecorder : public CVLMCallProcessor
{
public:
    /// While a source's thread runs, use `Calls`.
    std::vector<VLMCall> calls;
    /// Runs on the chain's thread, after the call is recorded.
    std::function<void(const VLMCall&)> onCall;

    void ProcessCall(VLMCall& call) override
    {
        {
            const std::lock_guard lock(m_mutex);
            calls.push_back(call);
        }
        if (onCall)
            onCall(call);
        ProcessChildren(call);
    }
    void Flush(FlushReason reason) override
    {
        CVLMCallProcessor::Flush(reason);
        const std::lock_guard lock(m_mutex);
        m_flushedCount = calls.size();
    }

    std::vector<VLMCall> Calls() const
    {
        const std::lock_guard lock(m_mutex);
        return calls;
    }
    QStringList RawStrings() const
    {
        QStringList lines;
        for (const VLMCall& call : Calls())
            lines.append(call.rawString);
        return lines;
    }
    /// How many of the calls a flush has followed.
    std::size_t FlushedCount() const
    {
        const std::lock_guard lock(m_mutex);
        return m_flushedCount;
    }

private:
    mutable std::mutex m_mutex;
    std::size_t m_flushedCount = 0;
};

/// A node that holds calls back as a writer does, with room for `room` of them until the next flush. It fails the
/// test when a call comes while it has no room.
class HoldingNode : public CVLMCallProcessor
{
public:
    explicit HoldingNode(std::size_t room)
        : m_room(room)
    {}

    void ProcessCall(VLMCall& call) override
    {
        EXPECT_LT(m_held, m_room) << "a call beyond the room: " << call.rawString.toStdString();
        ++m_held;
        ProcessChildren(call);
    }
    void Flush(FlushReason reason) override
    {
        m_held = 0;
        CVLMCallProcessor::Flush(reason);
    }
    bool HasRoomForMore() const override { return m_held < m_room; }

private:
    const std::size_t m_room;
    std::size_t m_held = 0;
};

} // namespace velmora::test
