#pragma once

#include "common/DateTime.h"
#include "cti/Messages.h"

#include <QMap>
#include <QString>

#include <optional>
#include <type_traits>

namespace velmora::cti {

/// A command, an alarm or the reply to one, with named text parameters. A value that is cheap to copy.
class CTelegram
{
public:
    static constexpr int NoSequenceNo = -1;

    /// An outgoing request with the next sequence number.
    static CTelegram Command(Code code, Module sender, Module receiver);
    static CTelegram Alarm(Code code, Module sender, Module receiver);

    Code GetCode() const { return m_code; }
    Kind GetKind() const { return m_kind; }
    void SetKind(Kind kind) { m_kind = kind; }
    Direction GetDirection() const { return m_direction; }
    /// An outgoing or internal message also takes the next sequence number.
    void SetDirection(Direction direction);
    int GetSequenceNo() const { return m_sequenceNo; }

    /// Makes this new message the successful reply to `request`. The reply to an internal request is internal.
    void InitReply(const CTelegram& request, Direction direction);

    /// "CommandCode", "AlarmCode" and "SequenceNo" set the message's code and sequence number too.
    void SetParam(QStringView name, const QString& value);
    /// An integer, a flag or an enumerator.
    template <typename T>
    requires std::is_integral_v<T> || std::is_enum_v<T>
    void SetParamInt(QStringView name, T value) { SetParam(name, QString::number(static_cast<int>(value))); }
    void SetParamDate(QStringView name, std::optional<DateTime> value);

    /// What is absent or unreadable gives the empty text, 0, false or nothing.
    bool HasParam(QStringView name) const;
    QString GetParam(QStringView name) const;
    int GetParamInt(QStringView name) const;
    bool GetParamBool(QStringView name) const { return GetParamInt(name) != 0; }
    template <typename Enum>
    Enum GetParamEnum(QStringView name) const
    {
        return static_cast<Enum>(GetParamInt(name));
    }
    /// In the form of `NewGuid`.
    QString GetParamGuid(QStringView name) const;
    std::optional<DateTime> GetParamDate(QStringView name) const;
    const QMap<QString, QString>& Params() const { return m_params; }

    /// The text for a log, with the password masked.
    QString Dump() const;

private:
    static CTelegram Request(Kind kind, Code code, Module sender, Module receiver);

    Code m_code = Code::None;
    Kind m_kind = Kind::None;
    Direction m_direction = Direction::Outgoing;
    int m_sequenceNo = NoSequenceNo;
    QMap<QString, QString> m_params;
};

/// Sequence numbers wrap around, passing over `NoSequenceNo` and 0.
constexpr int SequenceNoAfter(int number)
{
    const int next = static_cast<int>(static_cast<unsigned>(number) + 1);
    return next == CTelegram::NoSequenceNo ? 1 : next;
}

void LogTelegram(const CTelegram& telegram);

} // namespace velmora::cti
