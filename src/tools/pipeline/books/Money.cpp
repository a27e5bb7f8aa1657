#include "tools/pipeline/books/Money.h"

#include "tools/pipeline/books/BookRows.h"

namespace velmora {
namespace {

std::optional<double> ReadVat(const DbRecordset& row)
{
    return ReadAmount(row, "Vat");
}

} // namespace

std::optional<VLMCurrencyRate> VLMCurrencyRates::FindRate(int currencyId, DateTime date)
{
    const DateTime day = TruncateToDay(date);
    const auto query = [&](DbConnection& db) -> std::optional<VLMCurrencyRate> {
        const DbRecordset row = db.OpenRecordset("SELECT [Id], [Rate] FROM [currency_rate] "
                                                 "WHERE [CurrencyId] = @CurrencyId AND [DateFrom] <= @Day "
                                                 "ORDER BY [DateFrom] DESC, [Id] LIMIT 1",
                                                 {{"@CurrencyId", currencyId}, {"@Day", day}});
        const std::optional<double> rate = row.IsEOF() ? std::nullopt : ReadAmount(row, "Rate");
        if (!rate)
            return std::nullopt;
        return VLMCurrencyRate{row.GetInt("Id"), *rate};
    };
    return m_lookup.Find({currencyId, day}, query).value_or(std::nullopt);
}

VLMVats::VLMVats(DbConnection& db)
    : m_percentages(LoadDatedRecords(db, "vat", "OperatorId", ReadVat))
{}

std::optional<double> VLMVats::FindVat(int operatorId, DateTime date) const
{
    const std::optional<double>* percentage = m_percentages.FindFloor(operatorId, date);
    return percentage ? *percentage : std::nullopt;
}

} // namespace velmora
