#pragma once

#include "common/db/DbHelper.h"
#include "tools/pipeline/books/Carriers.h"
#include "tools/pipeline/books/ChargingTimes.h"
#include "tools/pipeline/books/Money.h"
#include "tools/pipeline/books/Subscribers.h"
#include "tools/pipeline/books/Tariffs.h"
#include "tools/pipeline/books/VLMCodes.h"

namespace velmora {

/// The reference books of one chain, for one thread at a time, not necessarily always the same one.
///
/// A book is loaded through the calling thread's connection when it is first asked for, and never again: fresh data
/// takes a new manager. A load that fails throws and keeps nothing. Books and their records live as long as the
/// manager.
class VLMRefbookManager
{
public:
    VLMRefbookManager() = default;
    Q_DISABLE_COPY_MOVE(VLMRefbookManager)

    VLMExts& Exts() { return Loaded(m_exts); }
    VLMAcctCodes& AcctCodes() { return m_acctCodes; }
    const VLMMobileNumbers& MobileNumbers() { return Loaded(m_mobileNumbers); }
    const VLMTrunks& Trunks() { return Loaded(m_trunks); }
    const VLMOperators& Operators() { return Loaded(m_operators); }
    const VLMCodes& Codes() { return Loaded(m_codes); }
    const VLMZoneCodes& ZoneCodes() { return Loaded(m_zoneCodes); }
    const VLMCodeTariffs& CodeTariffs() { return Loaded(m_codeTariffs); }
    const VLMZoneTariffs& ZoneTariffs() { return Loaded(m_zoneTariffs); }
    VLMCurrencyRates& CurrencyRates() { return m_currencyRates; }
    const VLMProfileDataCollection& ProfileDataCollection() { return Loaded(m_profileData); }
    const VLMHolidays& Holidays() { return Loaded(m_holidays); }
    const VLMVats& Vats() { return Loaded(m_vats); }

private:
    template <typename Book>
    static Book& Loaded(std::optional<Book>& book)
    {
        return book ? *book : book.emplace(DbGetConnection());
    }

    std::optional<VLMExts> m_exts;
    VLMAcctCodes m_acctCodes;
    std::optional<VLMMobileNumbers> m_mobileNumbers;
    std::optional<VLMTrunks> m_trunks;
    std::optional<VLMOperators> m_operators;
    std::optional<VLMCodes> m_codes;
    std::optional<VLMZoneCodes> m_zoneCodes;
    std::optional<VLMCodeTariffs> m_codeTariffs;
    std::optional<VLMZoneTariffs> m_zoneTariffs;
    VLMCurrencyRates m_currencyRates;
    std::optional<VLMProfileDataCollection> m_profileData;
    std::optional<VLMHolidays> m_holidays;
    std::optional<VLMVats> m_vats;
};

} // namespace velmora
