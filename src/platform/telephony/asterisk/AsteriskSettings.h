#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace velmora {

/// The contexts and extensions that docs/telephony.md has the administrator add to the dial plan.
namespace dialplan {
inline constexpr const char* HoldContext = "cti-hold";
inline constexpr const char* HeldParty = "party";
inline constexpr const char* HoldingOperator = "operator";
inline constexpr const char* AnswerContext = "cti-answer";
} // namespace dialplan

/// One of our lines, as the exchange's endpoint is known to us.
struct ExchangeLine
{
    /// Empty for an endpoint that is none of our lines.
    QString address;
    QString extension;
    int trunk = 0;

    bool IsExtension() const { return !extension.isEmpty(); }
    bool IsTrunk() const { return trunk > 0; }
};

/// Which of the exchange's endpoints are extensions, and which are trunks.
class LinePlan
{
public:
    /// `extensions` are masks with "?" and "*" for endpoints that are named by their number. `trunks` are "endpoint"
    /// or "endpoint:number"; without a number a trunk has that of its place in the list.
    LinePlan(const QStringList& extensions, const QStringList& trunks);

    /// For a device such as "PJSIP/101".
    ExchangeLine LineOf(QStringView device) const;
    static QString DeviceOf(const QString& endpoint) { return "PJSIP/" + endpoint; }
    /// The number of an extension's address; empty for any other address.
    static QString ExtensionOf(const QString& address);

private:
    QRegularExpression m_extensions;
    QHash<QString, int> m_trunks;
};

struct AsteriskSettings
{
    QString host = "127.0.0.1";
    quint16 port = 5038;
    QString login = "cti";
    QString secret;
    /// The context in which the extensions dial.
    QString context = "office";
    LinePlan lines{{"*"}, {"trunk"}};
};

} // namespace velmora
