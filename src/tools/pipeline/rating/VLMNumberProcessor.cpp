#include "tools/pipeline/rating/VLMNumberProcessor.h"

#include "tools/base/VLMProfile.h"
#include "tools/pipeline/books/VLMRefbookManager.h"

namespace velmora {

VLMNumberProcessor::VLMNumberProcessor(VLMRefbookManager& books)
    : VLMNumberProcessor(books, NumberingPlan::FromSettings(DbGetConnection()), LoadReplaceRules(DbGetConnection()))
{}

VLMNumberProcessor::VLMNumberProcessor(VLMRefbookManager& books, const VLMProfile& billTemplate)
    : VLMNumberProcessor(books, NumberingPlan::FromBillTemplate(billTemplate), ReadReplaceRules(billTemplate))
{}

VLMNumberProcessor::VLMNumberProcessor(VLMRefbookManager& books, NumberingPlan plan, std::vector<CReplaceRule> rules)
    : m_plan(std::move(plan))
    , m_rules(std::move(rules))
    , m_codes(books.Codes())
    , m_operators(books.Operators())
{}

std::unique_ptr<const VLMNumberProcessor> VLMNumberProcessor::InitForTapiHub(VLMRefbookManager& books)
{
    return std::make_unique<VLMNumberProcessor>(books);
}

void VLMNumberProcessor::ProcessCall(VLMCall& call)
{
    if (call.IsData())
    {
        if (const CReplaceRule* rule = ApplyRules(call))
            rule->ReplacePrefix(call);
        Classify(call);
        call.contactNumber = call.isdn;
        call.contactNumber.removeIf([](QChar c) { return !c.isDigit() && c != '#'; });
        // Once more, for the rules that test the category or the new number, and those that set the category.
        ApplyRules(call);
    }
    ProcessChildren(call);
}

const CReplaceRule* VLMNumberProcessor::ApplyRules(VLMCall& call) const
{
    const CReplaceRule* best = nullptr;
    for (const CReplaceRule& rule : m_rules)
    {
        if (!rule.Matches(call))
            continue;
        if (rule.GetPrefixLength() > (best ? best->GetPrefixLength() : 0))
            best = &rule;
        rule.Apply(call, m_operators);
    }
    return best;
}

void VLMNumberProcessor::Classify(VLMCall& call) const
{
    const auto [isdn, isLocal] = CheckNumber(call.dialNumber);
    call.isdn = isdn;
    call.hasCode = !isLocal;
    if (isLocal)
    {
        call.category = CallCategory::Local;
    }
    else if (const auto [code, remainder] = FindCode(isdn); code)
    {
        call.telCode = code;
        call.phoneNumber = remainder;
        call.category = m_plan.Classify(*code);
    }
    else
    {
        call.category = CallCategory::CodeNotFound;
    }
}

} // namespace velmora
