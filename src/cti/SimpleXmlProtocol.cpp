#include "cti/SimpleXmlProtocol.h"

#include "common/Clock.h"
#include "common/CodePage.h"
#include "common/FileLogger.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmora::cti {
namespace {

/// By Kind.
constexpr std::array<QStringView, 5> RootNames = {u"", u"CommandRequest", u"CommandResponse", u"AlarmRequest",
                                                  u"AlarmResponse"};

QStringView RootName(Kind kind)
{
    return RootNames.at(static_cast<std::size_t>(kind));
}

bool IsSpace(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

bool IsNameCharacter(QChar c)
{
    return c == u'_' || (c.unicode() < 128 && c.isLetterOrNumber());
}

bool IsValueCharacter(QChar c)
{
    return c.category() != QChar::Other_Control || c == u'\t' || c == u'\r' || c == u'\n';
}

} // namespace

QString EscapeTelegramValue(QStringView value)
{
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value)
    {
        if (c == u'<' || c == u'>' || c == u'/' || c == u'\\')
            escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

std::optional<QByteArray> CSimpleXmlProtocol::Encode(const CTelegram& telegram)
{
    const QStringView root = RootName(telegram.GetKind());
    QString text;
    text.append(u'<').append(root).append(u">\r\n");
    for (const auto [name, value] : telegram.Params().asKeyValueRange())
    {
        text.append(u"  <").append(name).append(u'>').append(EscapeTelegramValue(value));
        text.append(u"</").append(name).append(u">\r\n");
    }
    text.append(u"</").append(root).append(u">\r\n\r\n");

    if (text.size() <= MaxMessageSize)
        return ToAnsi(text);
    LogMessage(u"CSimpleXmlProtocol", telegram.HasParam(param::Password) ? telegram.Dump() : text);
    return std::nullopt;
}

CSimpleXmlProtocol::Result CSimpleXmlProtocol::Decode(QByteArrayView block, std::vector<CTelegram>& decoded)
{
    const QString text = FromAnsi(block);
    for (const QChar character : text)
    {
        const bool tooLong = m_state != State::BetweenMessages && ++m_messageSize >= MaxMessageSize;
        if (tooLong || !Consume(character, decoded))
        {
            Reset();
            return tooLong ? Result::TooLong : Result::Malformed;
        }
    }
    return Result::Ok;
}

bool CSimpleXmlProtocol::Consume(QChar c, std::vector<CTelegram>& decoded)
{
    switch (m_state)
    {
    case State::BetweenMessages:
        return c == u'<' ? Enter(State::RootOpenTag) : IsSpace(c);
    case State::RootOpenTag:
        return c == u'>' ? BeginMessage() : AppendToTag(c);
    case State::BetweenFields:
        return c == u'<' ? Enter(State::FieldOpenTag) : IsSpace(c);
    case State::FieldOpenTag:
        if (c == u'/' && m_tag.isEmpty())
            return Enter(State::RootCloseTag);
        if (c != u'>')
            return AppendToTag(c);
        m_fieldName = std::exchange(m_tag, {});
        return Enter(State::FieldValue);
    case State::FieldValue:
        if (c == u'\\')
            return Enter(State::EscapedCharacter);
        if (c == u'<')
            return Enter(State::FieldCloseTag);
        m_fieldValue += c;
        return IsValueCharacter(c);
    case State::EscapedCharacter:
        m_fieldValue += c;
        return Enter(State::FieldValue);
    case State::FieldCloseTag:
        if (c != u'/')
            return c == u'>' ? EndField() : AppendToTag(c);
        m_tag += c;
        return true;
    case State::RootCloseTag:
        return c == u'>' ? EndMessage(decoded) : AppendToTag(c);
    }
    return false;
}

bool CSimpleXmlProtocol::BeginMessage()
{
    const auto root = std::ranges::find(RootNames, QStringView(m_tag));
    if (m_tag.isEmpty() || root == RootNames.end())
        return false;
    m_message.SetDirection(Direction::Incoming);
    m_message.SetKind(static_cast<Kind>(root - RootNames.begin()));
    m_message.SetParamDate(param::ReceivedTime, Clock::Now());
    return Enter(State::BetweenFields);
}

bool CSimpleXmlProtocol::EndField()
{
    if (!m_tag.startsWith(u'/') || QStringView(m_tag).sliced(1) != m_fieldName)
        return false;
    m_message.SetParam(m_fieldName, std::exchange(m_fieldValue, {}));
    return Enter(State::BetweenFields);
}

bool CSimpleXmlProtocol::EndMessage(std::vector<CTelegram>& decoded)
{
    if (m_tag != RootName(m_message.GetKind()))
        return false;
    decoded.push_back(m_message);
    Reset();
    return true;
}

bool CSimpleXmlProtocol::Enter(State state)
{
    m_state = state;
    m_tag.resize(0);
    return true;
}

bool CSimpleXmlProtocol::AppendToTag(QChar character)
{
    m_tag += character;
    return IsNameCharacter(character);
}

} // namespace velmora::cti
