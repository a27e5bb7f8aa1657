#pragma once

#include "tools/base/OfficeSettings.h"

namespace velmora::desk {

/// True until the set-up wizard has been finished; false for a database without a row of settings.
bool IsInitialSetupDue(DbConnection& db);

/// The carrier's most recently added VAT rate, which is the one that the wizard edits; 20 when it has none.
double LoadVat(DbConnection& db, int operatorId);

/// What the set-up wizard asks for.
struct InitialSetup
{
    /// The exchange with id 1.
    struct Device
    {
        QString name;
        QString vendor;
        QString model;
        QString version;
        QString dateFormat;
    };

    /// Only the four codes are edited.
    OfficeSettings office;
    CountryDefaults defaults;
    /// The rate with id 1.
    double usdRate = 0;
    /// For the default carrier. `Load` leaves it to `LoadVat`, since the carrier is still to be chosen.
    double vat = 0;
    Device device;

    /// What is stored now.
    static InitialSetup Load(DbConnection& db);
    /// Takes the currency and the carrier of the office's country, as far as they are known.
    void ApplyDefaultsByCountry(DbConnection& db);
    /// Stores everything and marks the set-up as done, or on a failure nothing.
    void ApplySetupResults(DbConnection& db) const;
};

} // namespace velmora::desk
