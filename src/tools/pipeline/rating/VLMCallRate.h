#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"

namespace velmora {

class VLMRefbookManager;
struct VLMProfileData;
struct VLMTariff;
struct VLMZoneCode;

/// Prices the outgoing calls, as docs/rating.md tells. A call that it can't price gets an error and no cost; one whose
/// currency rate the database, being away, could not be asked for is priced by a pending look-up of the call.
class VLMCallRate : public CVLMCallProcessor
{
public:
    static constexpr const char* InitFailedText = "Ошибка инициализации объекта CallRate";

    /// Loads the books, which must outlive it, or throws. Until it has succeeded no call can be priced.
    void Init(VLMRefbookManager& books);

    void ProcessCall(VLMCall& call) override;
    void Flush(FlushReason reason) override;

private:
    /// Throws when the database is away.
    void Price(VLMCall& call);
    /// Fills in the rating as far as it gets. Returns what stopped it, or the empty text.
    QString Rate(VLMCall& call);
    const VLMZoneCode* FindZoneCode(const VLMCall& call);
    const VLMTariff* ChooseTariff(VLMCall& call, const VLMZoneCode& zoneCode);
    ChargePeriod FindChargePeriod(const VLMCall& call, const VLMProfileData& profile);

    VLMRefbookManager* m_books = nullptr;
};

} // namespace velmora
