#pragma once

#include "common/Exception.h"

namespace velmora {

/// A failure of the database, with the engine's own words.
class DbException : public VLMCommonException
{
public:
    enum class Reason
    {
        Other,
        /// The connection could not be opened, or went away. A write that ended so may or may not have been stored.
        ConnectionLost,
        /// The server refused the login or the password.
        LogonRefused,
        /// Another writer held the database for longer than we wait, or the server chose us to end a deadlock.
        Busy,
        Constraint,
        Cancelled,
        /// The disk, or another resource of the engine, is exhausted. Nothing of the statement is stored, and it may
        /// succeed once room has been made.
        NoRoom,
    };

    explicit DbException(const QString& message, Reason reason = Reason::Other, int code = 0)
        : VLMCommonException(message, code)
        , m_reason(reason)
    {}

    Reason GetReason() const { return m_reason; }

private:
    Reason m_reason;
};

} // namespace velmora
