#pragma once

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

namespace velmora {

/// An action, response or event of the Asterisk Manager Interface: "Name: value" lines and an empty line.
class AmiMessage
{
public:
    using Field = std::pair<QString, QString>;

    AmiMessage() = default;
    AmiMessage(std::initializer_list<Field> fields)
        : m_fields(fields)
    {}

    void Add(const QString& name, const QString& value) { m_fields.emplace_back(name, value); }
    /// Names ignore case. Empty for a missing field, and for the exchange's "<unknown>".
    QString Get(QStringView name) const;
    /// A field of one of several channels in an event: ("Dest", "Uniqueid").
    QString Get(QStringView role, QStringView name) const;
    bool IsEmpty() const { return m_fields.empty(); }
    bool IsSuccess() const { return Get(u"Response") == u"Success"; }

    /// Throws when a value holds a line break, which would begin another field or action.
    QByteArray ToBytes() const;

private:
    std::vector<Field> m_fields;
};

/// Cuts a byte stream into messages. Lines that are no field, such as the greeting, are passed over.
class AmiReader
{
public:
    /// The messages that this block completes; nothing when the stream has a message without end.
    std::optional<std::vector<AmiMessage>> Read(QByteArrayView block);

private:
    QByteArray m_partialLine;
    AmiMessage m_message;
    qsizetype m_messageSize = 0;
};

} // namespace velmora
