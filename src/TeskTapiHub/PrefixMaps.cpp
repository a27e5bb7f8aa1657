#include "TeskTapiHub/PrefixMaps.h"

#include "common/FileLogger.h"
#include "common/db/DbException.h"
#include "tools/base/VLMProfile.h"

#include <optional>

namespace velmora::hub {
namespace {

/// A special code begins with four keys for the exchange itself, which it does not report back.
constexpr qsizetype UnreportedKeys = 4;

std::optional<QString> ReplacePrefix(const std::vector<cti::PrefixRule>& rules, const QString& number)
{
    for (const auto& [prefix, replacement] : rules)
    {
        if (prefix.isEmpty() || number.startsWith(prefix))
            return replacement + number.sliced(prefix.size());
    }
    return std::nullopt;
}

} // namespace

QString PrefixMaps::ReplaceDialPrefix(QString number, DialMode mode) const
{
    number.remove(u'-');
    if (mode == DialMode::Internal)
        return number;
    if (mode == DialMode::Outside)
        return coAccessPrefix.isEmpty() ? ReplacePrefix(dialPrefixes, number).value_or(number)
                                        : coAccessPrefix + number;

    LogMessage(u"replace prefix for ", number);
    const std::optional<QString> replaced = ReplacePrefix(prefixMap, number);
    LogMessage(replaced ? QString("found prefix, result:  ") : QString("prefix not found, result:  "),
               replaced.value_or(number));
    return replaced.value_or(number);
}

QString PrefixMaps::ReplaceCallerIdPrefix(const QString& number) const
{
    return ReplacePrefix(callerIdPrefixes, number).value_or(number);
}

QString PrefixMaps::ApplyPrefixMap(QString text) const
{
    for (const auto& [prefix, replacement] : prefixMap)
    {
        const QString reported = replacement.mid(UnreportedKeys);
        if (!reported.isEmpty() && text.contains(reported))
            return text.replace(reported, prefix);
    }
    return text;
}

PrefixMaps LoadPrefixMaps(DbConnection& db, const QString& settingsDir, const QString& coAccessPrefix)
{
    PrefixMaps maps{.coAccessPrefix = coAccessPrefix};
    try
    {
        maps.dialPrefixes = cti::LoadPrefixRules(db, cti::PrefixTable::Dial);
        maps.callerIdPrefixes = cti::LoadPrefixRules(db, cti::PrefixTable::CallerId);
    }
    catch (const DbException& error)
    {
        LogError(u"ConfigManager", error);
    }

    VLMProfile profile;
    profile.Init(settingsDir + "prefix_replace.ini");
    profile.SetSection("PrefixMap");
    for (const auto& [name, value] : profile.GetParams())
        maps.prefixMap.push_back({name, value});
    return maps;
}

} // namespace velmora::hub
