#pragma once

#include <QStringList>

namespace velmora {
class DbConnection;
}

namespace velmora::setup {

/// An exchange as the command line describes it.
struct NewExchange
{
    QString name;
    /// "Vendor/Model" or "Vendor/Model[version]".
    QString recordTemplate;
    /// "COM", "TCP" or "FILE", in any case.
    QString protocol;
    /// "Key=value" for the device profile.
    QStringList settings;
};

/// Adds the `device` row and its profile, or neither. Returns the device's id.
int AddExchange(DbConnection& db, const QString& dataDir, const NewExchange& exchange);

/// The keys that `settings` may have, one line for each protocol.
QString DescribeExchangeKeys();

} // namespace velmora::setup
