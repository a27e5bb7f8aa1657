#pragma once

#include "tools/base/VLMUser.h"

#include <QStringList>

#include <optional>

namespace velmora::hub {

/// The user of a client, as of the login.
struct ClientUser
{
    VLMUser account;
    QString login;
    /// When set, the only line that the user controls.
    QString ext;
    /// Ids in ascending order, joined by commas.
    QString accessFunctions;
};

/// Checks the password and the right to run the client. Throws the text of the refusal.
ClientUser ReadAccessParams(DbConnection& db, const QString& login, const QString& password);

/// The extensions and line names that a restricted user watches; nothing for a user who watches every line.
std::optional<QStringList> ReadWatchedLines(DbConnection& db, const VLMUser& user);

} // namespace velmora::hub
