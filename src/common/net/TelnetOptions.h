#pragma once

#include <QByteArray>

#include <array>

namespace velmora {

/// Our side of Telnet option negotiation (RFC 854): an "ANSI" terminal of 80 by 24 that does not echo.
class TelnetOptions
{
public:
    /// True when the block begins with a command. Elsewhere the byte 255 is a letter.
    static bool IsCommandBlock(QByteArrayView block);

    /// Queues the answers to the block's commands, and returns the text that stands between and after them.
    /// A command that is split over two blocks is not answered.
    QByteArray Process(QByteArrayView block);
    QByteArray TakeReplies();

private:
    void AnswerOption(quint8 command, quint8 option);
    void AnswerSubnegotiation(QByteArrayView body);
    void Queue(std::initializer_list<quint8> bytes);

    QByteArray m_replies;
    /// Width and height, 16 bits each with the high byte first.
    std::array<quint8, 4> m_windowSize{0, 80, 0, 24};
};

} // namespace velmora
