#include "cti/Telegram.h"

#include "common/FileLogger.h"
#include "common/Text.h"

#include <QUuid>

#include <atomic>

namespace velmora::cti {
namespace {

int TakeSequenceNo()
{
    static std::atomic<int> counter = 0;
    int last = counter;
    while (!counter.compare_exchange_weak(last, SequenceNoAfter(last)))
        continue;
    return SequenceNoAfter(last);
}

/// A key for a look-up, without a copy of the name.
QString Borrowed(QStringView name)
{
    return QString::fromRawData(name.data(), name.size());
}

const char* DirectionName(Direction direction)
{
    switch (direction)
    {
    case Direction::Incoming:
        return "INCOMING";
    case Direction::Outgoing:
        return "OUTGOING";
    case Direction::Internal:
        return "INTERNAL";
    }
    return "UNDEFINED";
}

} // namespace

CTelegram CTelegram::Command(Code code, Module sender, Module receiver)
{
    return Request(Kind::CommandRequest, code, sender, receiver);
}

CTelegram CTelegram::Alarm(Code code, Module sender, Module receiver)
{
    return Request(Kind::AlarmRequest, code, sender, receiver);
}

CTelegram CTelegram::Request(Kind kind, Code code, Module sender, Module receiver)
{
    CTelegram request;
    request.SetKind(kind);
    request.SetDirection(Direction::Outgoing);
    request.SetParamInt(param::CommandCode, code);
    request.SetParamInt(param::SenderModuleId, sender);
    request.SetParamInt(param::ReceiverModuleId, receiver);
    return request;
}

void CTelegram::SetDirection(Direction direction)
{
    m_direction = direction;
    if (direction != Direction::Incoming)
        SetParamInt(param::SequenceNo, TakeSequenceNo());
}

void CTelegram::InitReply(const CTelegram& request, Direction direction)
{
    m_direction = request.m_direction == Direction::Internal ? Direction::Internal : direction;
    m_code = request.m_code;
    if (request.m_kind == Kind::CommandRequest)
        m_kind = Kind::CommandResponse;
    else if (request.m_kind == Kind::AlarmRequest)
        m_kind = Kind::AlarmResponse;
    if (request.m_direction == Direction::Outgoing)
        return;

    SetParamInt(param::CommandCode, request.m_code);
    SetParamInt(param::CommandResult, 0);
    SetParamInt(param::SequenceNo, request.m_sequenceNo);
    SetParam(param::SessionId, request.GetParam(param::SessionId));
    SetParam(param::ReceiverModuleId, request.GetParam(param::SenderModuleId));
}

void CTelegram::SetParam(QStringView name, const QString& value)
{
    if (name == param::CommandCode || name == param::AlarmCode)
        m_code = static_cast<Code>(ParseInt(value));
    else if (name == param::SequenceNo)
        m_sequenceNo = ParseInt(value);
    m_params.insert(name.toString(), value);
}

void CTelegram::SetParamDate(QStringView name, std::optional<DateTime> value)
{
    if (!value)
        return SetParamInt(name, 0);
    const auto [year, month, day, hour, minute, second] = SplitDateTime(*value);
    SetParam(name, QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second));
}

bool CTelegram::HasParam(QStringView name) const
{
    return m_params.contains(Borrowed(name));
}

QString CTelegram::GetParam(QStringView name) const
{
    return m_params.value(Borrowed(name));
}

int CTelegram::GetParamInt(QStringView name) const
{
    return ParseInt(GetParam(name));
}

QString CTelegram::GetParamGuid(QStringView name) const
{
    const QUuid guid = QUuid::fromString(GetParam(name));
    return guid.isNull() ? QString() : guid.toString().toUpper();
}

std::optional<DateTime> CTelegram::GetParamDate(QStringView name) const
{
    return ParseDateTime(GetParam(name));
}

QString CTelegram::Dump() const
{
    QString text =
        QString::asprintf("DIRECTION -> %s\r\nCODE -> %d\r\nTYPE -> %d\r\nSEQUENCE_NO -> %d\r\n",
                          DirectionName(m_direction), static_cast<int>(m_code), static_cast<int>(m_kind), m_sequenceNo);
    for (const auto [name, value] : m_params.asKeyValueRange())
        text += name + " -> " + (name == param::Password ? "***" : value) + "\r\n";
    return text;
}

void LogTelegram(const CTelegram& telegram)
{
    LogString(telegram.Dump());
}

} // namespace velmora::cti
