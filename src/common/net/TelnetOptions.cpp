#include "common/net/TelnetOptions.h"

#include <algorithm>
#include <utility>

namespace velmora {
namespace {

enum Command : quint8
{
    SubnegotiationEnd = 240,
    Subnegotiation = 250,
    Will = 251,
    Wont = 252,
    Do = 253,
    Dont = 254,
    Iac = 255,
};

enum Option : quint8
{
    SuppressGoAhead = 3,
    TerminalType = 24,
    WindowSize = 31,
};

enum TerminalTypeVerb : quint8
{
    Is = 0,
    Send = 1,
};

constexpr qsizetype CommandLength = 3;
constexpr qsizetype MaxReplyBytes = 1023;
constexpr char SubnegotiationEndMark[] = {char(Iac), char(SubnegotiationEnd), 0};

} // namespace

bool TelnetOptions::IsCommandBlock(QByteArrayView block)
{
    return block.startsWith(char(Iac));
}

QByteArray TelnetOptions::Process(QByteArrayView block)
{
    QByteArray text;
    bool inOpenSubnegotiation = false;
    while (!block.isEmpty())
    {
        qsizetype taken = 1;
        if (!IsCommandBlock(block))
        {
            if (!inOpenSubnegotiation)
                text += block[0];
        }
        else if (block.size() < CommandLength)
            break;
        else if (const quint8 command = block[1]; command != Subnegotiation)
        {
            AnswerOption(command, block[2]);
            const bool hasOption = command >= Will && command <= Dont;
            if (!hasOption && quint8(block[2]) != Iac)
                text += block[2];
            taken = CommandLength;
        }
        else if (const qsizetype end = block.indexOf(SubnegotiationEndMark, CommandLength); end >= 0)
        {
            AnswerSubnegotiation(block.first(end).sliced(2));
            taken = end + 2;
        }
        else
            inOpenSubnegotiation = true;
        block = block.sliced(taken);
    }
    return text;
}

QByteArray TelnetOptions::TakeReplies()
{
    return std::exchange(m_replies, {});
}

void TelnetOptions::AnswerOption(quint8 command, quint8 option)
{
    const bool supported = option == SuppressGoAhead || option == TerminalType || option == WindowSize;
    if (command == Will && !supported)
        Queue({Iac, Dont, option});
    if (command == Do)
        Queue({Iac, supported ? Will : Wont, option});
    if (command == Do && option == WindowSize)
    {
        const auto [widthHigh, widthLow, heightHigh, heightLow] = m_windowSize;
        Queue({Iac, Subnegotiation, WindowSize, widthHigh, widthLow, heightHigh, heightLow, Iac, SubnegotiationEnd});
    }
}

void TelnetOptions::AnswerSubnegotiation(QByteArrayView body)
{
    const quint8 option = body[0];
    const QByteArrayView arguments = body.sliced(1);
    if (option == TerminalType && arguments.startsWith(char(Send)))
        Queue({Iac, Subnegotiation, TerminalType, Is, 'A', 'N', 'S', 'I', Iac, SubnegotiationEnd});
    if (option == WindowSize && arguments.size() >= std::ssize(m_windowSize))
        std::copy_n(arguments.begin(), m_windowSize.size(), m_windowSize.begin());
}

void TelnetOptions::Queue(std::initializer_list<quint8> bytes)
{
    if (m_replies.size() + std::ssize(bytes) <= MaxReplyBytes)
        m_replies.append(QByteArrayView(bytes.begin(), bytes.end()));
}

} // namespace velmora
