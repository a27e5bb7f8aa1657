#pragma once

#include "tools/pipeline/books/VLMCodes.h"
#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/rating/NumberingPlan.h"
#include "tools/pipeline/rating/ReplaceRule.h"

#include <memory>

namespace velmora {

class VLMRefbookManager;

/// Applies the replacement rules, makes the dialled number a full one, and finds its telephone code, its category, and
/// the number of its contact. Settings and rules are read once, by the constructors, which throw. The books must
/// outlive it.
class VLMNumberProcessor : public CVLMCallProcessor
{
public:
    /// With the database's settings and rules.
    explicit VLMNumberProcessor(VLMRefbookManager& books);
    /// With the prefixes and rules of a mobile operator's bill.
    VLMNumberProcessor(VLMRefbookManager& books, const VLMProfile& billTemplate);
    /// For `CheckNumber` and `FindCode` outside any chain.
    static std::unique_ptr<const VLMNumberProcessor> InitForTapiHub(VLMRefbookManager& books);

    void ProcessCall(VLMCall& call) override;

    /// Neither of the two touches the database, and any thread may call them.
    CheckedNumber CheckNumber(const QString& dialled) const { return m_plan.CheckNumber(dialled); }
    FoundCode FindCode(const QString& isdn) const { return m_codes.FindCode(isdn); }

private:
    VLMNumberProcessor(VLMRefbookManager& books, NumberingPlan plan, std::vector<CReplaceRule> rules);

    /// Lets every matching rule set its values. Returns the first of those with the longest prefix, if any has one.
    const CReplaceRule* ApplyRules(VLMCall& call) const;
    void Classify(VLMCall& call) const;

    NumberingPlan m_plan;
    std::vector<CReplaceRule> m_rules;
    const VLMCodes& m_codes;
    const VLMOperators& m_operators;
};

} // namespace velmora
