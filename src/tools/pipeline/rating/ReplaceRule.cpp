#include "tools/pipeline/rating/ReplaceRule.h"

#include "common/Text.h"
#include "common/db/DbConnection.h"
#include "tools/base/VLMProfile.h"
#include "tools/pipeline/books/Carriers.h"
#include "tools/pipeline/core/VLMCall.h"

namespace velmora {
namespace {

template <typename Value>
bool Admits(int wanted, Value value)
{
    return wanted <= 0 || wanted == static_cast<int>(value);
}

bool Admits(const QString& mask, QStringView value)
{
    return mask.isEmpty() || WildcardMatch(value, mask);
}

template <typename Code>
void Assign(Code& field, int value)
{
    if (value > 0)
        field = static_cast<Code>(value);
}

void Assign(QString& field, const QString& value)
{
    if (!value.isEmpty())
        field = value;
}

} // namespace

bool CReplaceRule::Matches(const VLMCall& call) const
{
    return Admits(source.callType, call.callType) && Admits(source.callDirection, call.direction) &&
           Admits(source.callCategory, call.category) && Admits(source.deviceId, call.DeviceId()) &&
           Admits(source.tenantId, call.tenant) && Admits(source.operatorId, call.operatorId) &&
           Admits(source.trunk, call.trunk) && Admits(source.linePhoneNumber, call.linePhoneNumber) &&
           Admits(source.ext, call.ext) && Admits(source.acctCode, call.acctCode) &&
           call.dialNumber.size() >= GetPrefixLength() &&
           Admits(source.prefix, QStringView(call.dialNumber).first(GetPrefixLength()));
}

void CReplaceRule::Apply(VLMCall& call, const VLMOperators& operators) const
{
    Assign(call.trunk, destination.trunk);
    if (operators.Find(destination.operatorId))
        Assign(call.operatorId, destination.operatorId);
    Assign(call.linePhoneNumber, destination.linePhoneNumber);
    Assign(call.ext, destination.ext);
    Assign(call.acctCode, destination.acctCode);
    Assign(call.direction, destination.callDirection);
    Assign(call.category, destination.callCategory);
}

void CReplaceRule::ReplacePrefix(VLMCall& call) const
{
    // Each "?" takes one more digit than it matched; the rules in use are written with that in mind.
    const qsizetype removed = GetPrefixLength() + source.prefix.count('?');
    call.SetDialNumber(destination.prefix + call.dialNumber.mid(removed));
}

std::vector<CReplaceRule> LoadReplaceRules(DbConnection& db)
{
    std::vector<CReplaceRule> rules;
    for (const DbRecordset& row : db.OpenRecordset("SELECT * FROM [replace_map] ORDER BY [Position] NULLS FIRST, [Id]"))
    {
        rules.push_back({.source = {.prefix = row.GetString("Source_Prefix"),
                                    .trunk = row.GetString("Source_Trunk"),
                                    .linePhoneNumber = row.GetString("Source_LinePhoneNumber"),
                                    .ext = row.GetString("Source_Ext"),
                                    .acctCode = row.GetString("Source_AcctCode"),
                                    .operatorId = row.GetInt("Source_OperatorId"),
                                    .deviceId = row.GetInt("Source_DeviceId"),
                                    .tenantId = row.GetInt("Source_TenantId"),
                                    .callType = row.GetInt("Source_CallType"),
                                    .callDirection = row.GetInt("Source_CallDirection"),
                                    .callCategory = row.GetInt("Source_CallCategory")},
                         .destination = {.prefix = row.GetString("Destination_Prefix"),
                                         .trunk = row.GetString("Destination_Trunk"),
                                         .linePhoneNumber = row.GetString("Destination_LinePhoneNumber"),
                                         .ext = row.GetString("Destination_Ext"),
                                         .acctCode = row.GetString("Destination_AcctCode"),
                                         .operatorId = row.GetInt("Destination_OperatorId"),
                                         .callDirection = row.GetInt("Destination_CallDirection"),
                                         .callCategory = row.GetInt("Destination_CallCategory")}});
    }
    return rules;
}

std::vector<CReplaceRule> ReadReplaceRules(VLMProfile billTemplate)
{
    billTemplate.SetSection("NumberReplace");
    std::vector<CReplaceRule> rules;
    for (const auto& [prefix, replacement] : billTemplate.GetParams())
        rules.push_back({.source = {.prefix = prefix}, .destination = {.prefix = replacement}});
    return rules;
}

} // namespace velmora
