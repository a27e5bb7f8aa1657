#pragma once

#include "cti/PrefixTable.h"

#include <QString>

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::hub {

enum class DialMode
{
    Outside,
    Internal,
    /// By the prefix map.
    SpecialCode,
};

/// How numbers are rewritten on their way to and from the exchange. In each list the first match wins, not the longest.
struct PrefixMaps
{
    QString coAccessPrefix;
    std::vector<cti::PrefixRule> dialPrefixes;
    std::vector<cti::PrefixRule> callerIdPrefixes;
    /// The section "PrefixMap" of "prefix_replace.ini".
    std::vector<cti::PrefixRule> prefixMap;

    /// The number for the exchange to dial.
    QString ReplaceDialPrefix(QString number, DialMode mode) const;
    /// A caller's number in the form that the office would dial.
    QString ReplaceCallerIdPrefix(const QString& number) const;
    /// Undoes the prefix map in a text that the exchange reports.
    QString ApplyPrefixMap(QString text) const;
};

/// A table that can't be read is logged, and left empty.
PrefixMaps LoadPrefixMaps(DbConnection& db, const QString& settingsDir, const QString& coAccessPrefix);

} // namespace velmora::hub
