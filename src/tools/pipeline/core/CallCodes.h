#pragma once

#include <QtGlobal>

// The codes of a call. They are stored as they are, and the database's lookup tables name them.
namespace velmora {

enum class CallDirection : quint8
{
    Unknown = 0,
    Incoming = 1,
    Outgoing = 2,
    Internal = 3,
};

enum class CallType : quint8
{
    Ordinary = 0,
    Transferred = 1,
    Forwarded = 2,
    NotAnswered = 3,
    Sms = 4,
    Mms = 5,
    Gprs = 6,
    Roaming = 7,
    Disa = 9,
};

/// Where a call went.
enum class CallCategory : quint8
{
    Unknown = 0,
    Local = 1,
    Area = 2,
    LongDistance = 3,
    International = 4,
    Mobile = 5,
    CodeNotFound = 6,
};

enum class CallStatus : quint8
{
    NoErrors = 1,
    WithErrors = 2,
};

/// Which of a tariff's prices applied.
enum class ChargePeriod : quint8
{
    None = 0,
    Normal = 1,
    Soft = 2,
    Night = 3,
    Holiday = 4,
    Sunday = 5,
    Saturday = 6,
};

/// How an exchange's lines reach us.
enum class ConnectionType : quint8
{
    Com = 0,
    Tcp = 1,
    File = 2,
};

} // namespace velmora
