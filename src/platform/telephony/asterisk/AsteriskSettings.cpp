#include "platform/telephony/asterisk/AsteriskSettings.h"

#include "common/Text.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr QStringView ExtensionPrefix = u"EXT ";

} // namespace

LinePlan::LinePlan(const QStringList& extensions, const QStringList& trunks)
{
    QStringList patterns;
    for (const QString& mask : extensions)
        patterns << QRegularExpression::wildcardToRegularExpression(mask);
    m_extensions.setPattern(QRegularExpression::anchoredPattern(patterns.join(u'|')));

    int place = 0;
    for (const QString& trunk : trunks)
    {
        ++place;
        const int number = ParseInt(trunk.section(u':', 1));
        m_trunks.insert(trunk.section(u':', 0, 0).trimmed(), number > 0 ? number : place);
    }
}

ExchangeLine LinePlan::LineOf(QStringView device) const
{
    const QString technology = DeviceOf({});
    if (!device.startsWith(technology))
        return {};
    const QString endpoint = device.sliced(technology.size()).toString();
    if (const int trunk = m_trunks.value(endpoint))
        return {.address = QString("CO %1").arg(trunk), .trunk = trunk};
    const bool isNumber = !endpoint.isEmpty() && std::ranges::all_of(endpoint, [](QChar c) { return c.isDigit(); });
    if (isNumber && m_extensions.match(endpoint).hasMatch())
        return {.address = ExtensionPrefix.toString() + endpoint, .extension = endpoint};
    return {};
}

QString LinePlan::ExtensionOf(const QString& address)
{
    return address.startsWith(ExtensionPrefix) ? address.sliced(ExtensionPrefix.size()) : QString();
}

} // namespace velmora
