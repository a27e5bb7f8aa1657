#pragma once

#include "phone/CtiCall.h"

#include <vector>

namespace velmora::phone {

/// The first connected call, else the first that has not ended, else null.
CallPtr CurrentOf(const std::vector<CallPtr>& calls);

/// Calls in the order in which they were first heard of.
class CCtiCallList
{
public:
    const std::vector<CallPtr>& Calls() const { return m_calls; }

    /// Null when there is no such call.
    CallPtr Find(const QString& guid) const;
    /// The call and its twins; none when there is no such call.
    std::vector<CallPtr> FindWithTwins(const QString& guid) const;
    CallPtr FindCurrent() const { return CurrentOf(m_calls); }
    /// The call of the event, made when it is new, and brought up to date.
    CallPtr Update(const cti::CTelegram& event, const NameTables& names);

    /// Lets go of the calls that ended more than three seconds ago.
    void RemoveEnded(DateTime now);
    void Remove(const CallPtr& call) { std::erase(m_calls, call); }
    /// Gives up the calls that have not ended.
    std::vector<CallPtr> TakeLive();

private:
    std::vector<CallPtr> m_calls;
};

} // namespace velmora::phone
