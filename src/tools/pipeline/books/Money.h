#pragma once

#include "tools/pipeline/books/DatedRecords.h"
#include "tools/pipeline/books/LiveLookup.h"

// The books that turn a tariff's price into the amounts that are stored.
namespace velmora {

struct VLMCurrencyRate
{
    int id = 0;
    /// One unit of the currency in the currency of the stored costs.
    double rate = 0;
};

/// Asked from the database call by call.
class VLMCurrencyRates
{
public:
    /// The latest rate that began no later than 00:00 of the day; nothing when that row has no rate, or the query
    /// failed. Throws as `TryDatabase` does when the database is away.
    std::optional<VLMCurrencyRate> FindRate(int currencyId, DateTime date);
    /// Makes the next look-up see the edits since the last one.
    void Refresh() { m_lookup.Forget(); }

private:
    LiveLookup<std::pair<int, DateTime>, std::optional<VLMCurrencyRate>> m_lookup;
};

class VLMVats
{
public:
    explicit VLMVats(DbConnection& db);

    /// In per cent; nothing when the operator has no row for the day, or one without a value.
    std::optional<double> FindVat(int operatorId, DateTime date) const;

private:
    DatedRecords<std::optional<double>> m_percentages;
};

} // namespace velmora
