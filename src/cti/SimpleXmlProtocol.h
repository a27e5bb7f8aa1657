#pragma once

#include "cti/Telegram.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace velmora::cti {

/// Puts a backslash before each of < > / and the backslash.
QString EscapeTelegramValue(QStringView value);

/// Messages on the wire: a tag for each parameter, in Windows-1251. It only looks like XML.
/// An object is the decoder of one connection.
class CSimpleXmlProtocol
{
public:
    static constexpr qsizetype MaxMessageSize = 8192;

    enum class Result
    {
        Ok,
        Malformed,
        TooLong,
    };

    /// Nothing, and an entry in the log, for a message beyond `MaxMessageSize`.
    static std::optional<QByteArray> Encode(const CTelegram& telegram);

    /// Takes the next block, which may end anywhere, and appends the messages that it completes. A failure drops the
    /// message being read and the rest of the block.
    Result Decode(QByteArrayView block, std::vector<CTelegram>& decoded);

private:
    enum class State
    {
        BetweenMessages,
        RootOpenTag,
        BetweenFields,
        FieldOpenTag,
        FieldValue,
        EscapedCharacter,
        FieldCloseTag,
        RootCloseTag,
    };

    /// Each is false for what the format does not allow.
    bool Consume(QChar character, std::vector<CTelegram>& decoded);
    bool BeginMessage();
    bool EndField();
    bool EndMessage(std::vector<CTelegram>& decoded);
    bool Enter(State state);
    bool AppendToTag(QChar character);
    void Reset() { *this = {}; }

    State m_state = State::BetweenMessages;
    qsizetype m_messageSize = 0;
    CTelegram m_message;
    QString m_tag;
    QString m_fieldName;
    QString m_fieldValue;
};

} // namespace velmora::cti
