#pragma once

#include <QString>

#include <vector>

namespace velmora {
class DbConnection;
}

namespace velmora::cti {

/// The two tables by which the telephony server rewrites the beginning of a number.
enum class PrefixTable
{
    Dial,
    CallerId,
};

struct PrefixRule
{
    QString prefix;
    QString replacement;

    bool operator==(const PrefixRule&) const = default;
};

/// In the order in which the server tries them. Throws DbException.
std::vector<PrefixRule> LoadPrefixRules(DbConnection& db, PrefixTable table);
/// Replaces the whole table, or changes nothing.
void SavePrefixRules(DbConnection& db, PrefixTable table, const std::vector<PrefixRule>& rules);

} // namespace velmora::cti
