#pragma once

#include <QString>

namespace velmora {

class DbConnection;

/// The owner of the installation, as reports and invoices print it.
struct CompanyDetails
{
    QString name;
    QString phone;
    QString fax;
    QString address;
    QString email;
    QString url;
};

/// The columns of `settings` that the parameters dialogs edit, as they are typed: codes and prefixes may be
/// comma-separated lists.
struct OfficeSettings
{
    QString countryCode;
    QString cityCode;
    QString areaCode;
    QString regionCode;
    QString internationalPrefix;
    QString longDistancePrefix;
    QString regionalPrefix;
    CompanyDetails company;

    /// All empty when `settings` has no row.
    static OfficeSettings Load(DbConnection& db);
    /// All or nothing. A changed country code also makes that country's currency and carrier the default ones.
    void Save(DbConnection& db) const;
};

/// The rows of `currency` and `operator` that a country starts with; 0 where there is none.
struct CountryDefaults
{
    int currencyId = 0;
    int operatorId = 0;

    /// The whole text must be the code of a country that we know: a list such as "7,8" finds nothing.
    static CountryDefaults Find(DbConnection& db, const QString& countryCode);
    /// Makes each row the only default of its table; 0 leaves that table alone.
    void Apply(DbConnection& db) const;
};

} // namespace velmora
