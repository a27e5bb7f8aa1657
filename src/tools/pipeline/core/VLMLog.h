#pragma once

#include <QString>

namespace velmora {

enum class LogMessageType
{
    Error = 0,
    CriticalError = 1,
    Warning = 2,
    /// The only type that does not count as an error.
    Success = 3,
};

/// Where the nodes of a chain report. It is called from the chain's threads and from its host's, and never throws.
class IVLMLog
{
public:
    virtual ~IVLMLog() = default;

    /// `source` names the reporter; `param` is usually the line concerned.
    virtual void ReportMessage(LogMessageType type, const QString& source, const QString& message,
                               const QString& param = {}) = 0;
    /// A bare line that adds detail to the last message.
    virtual void WriteString(const QString& text) = 0;
    /// Where a reporter may mark what it has reported, so that a later process goes on from there: the start of a file
    /// name, to which the reporter adds an ending of its own. Empty for a log that is not kept beyond the process.
    virtual QString MarkPrefix() const { return {}; }
    /// Writes the reports that wait in memory for a file that refused them, as far as it takes them now. True when
    /// none waits any more, so that every report so far would outlast the process.
    virtual bool WriteWaiting() { return true; }
};

} // namespace velmora
