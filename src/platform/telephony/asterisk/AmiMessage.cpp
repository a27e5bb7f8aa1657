#include "platform/telephony/asterisk/AmiMessage.h"

#include "common/Exception.h"

namespace velmora {
namespace {

constexpr qsizetype MaxMessageSize = 256 * 1024;

} // namespace

QString AmiMessage::Get(QStringView name) const
{
    return Get({}, name);
}

QString AmiMessage::Get(QStringView role, QStringView name) const
{
    for (const auto& [key, value] : m_fields)
    {
        if (key.size() == role.size() + name.size() && key.endsWith(name, Qt::CaseInsensitive) &&
            key.startsWith(role, Qt::CaseInsensitive))
            return value == u"<unknown>" ? QString() : value;
    }
    return {};
}

QByteArray AmiMessage::ToBytes() const
{
    QString text;
    for (const auto& [name, value] : m_fields)
    {
        if (value.contains(u'\r') || value.contains(u'\n') || value.contains(QChar::Null))
            throw VLMCommonException(QString("Недопустимый символ в поле %1 команды для АТС.").arg(name));
        text += name + ": " + value + "\r\n";
    }
    return (text + "\r\n").toUtf8();
}

std::optional<std::vector<AmiMessage>> AmiReader::Read(QByteArrayView block)
{
    std::vector<AmiMessage> messages;
    m_partialLine.append(block);
    qsizetype start = 0;
    // Only CR LF ends a line: a bare LF occurs inside values.
    for (qsizetype end; (end = m_partialLine.indexOf("\r\n", start)) >= 0; start = end + 2)
    {
        const QByteArrayView line = QByteArrayView(m_partialLine).sliced(start, end - start);
        m_messageSize += line.size();
        if (const qsizetype colon = line.indexOf(':'); colon > 0)
        {
            m_message.Add(QString::fromUtf8(line.first(colon)), QString::fromUtf8(line.sliced(colon + 1).trimmed()));
        }
        else if (line.isEmpty())
        {
            m_messageSize = 0;
            if (!m_message.IsEmpty())
                messages.push_back(std::exchange(m_message, {}));
        }
    }
    m_partialLine.remove(0, start);
    if (m_messageSize + m_partialLine.size() > MaxMessageSize)
        return std::nullopt;
    return messages;
}

} // namespace velmora
