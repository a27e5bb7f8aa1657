#pragma once

#include <QString>

#include <vector>

namespace velmora::basetool {

struct UpgradeRequest
{
    QString path;
    bool updateVersion = true;
    bool compact = true;
};

struct UpgradeMessage
{
    enum class Kind
    {
        Information,
        Warning,
        Error,
    };

    QString text;
    Kind kind = Kind::Information;
};

struct UpgradeOutcome
{
    bool succeeded = false;
    /// What to tell the user, in order.
    std::vector<UpgradeMessage> messages;
};

/// Upgrades a database file on a working copy, under a backup, and compacts it. The file itself changes only when the
/// whole upgrade has succeeded. It is refused while another program has it open.
UpgradeOutcome RunUpgrade(const UpgradeRequest& request, const QString& scriptDir);

} // namespace velmora::basetool
