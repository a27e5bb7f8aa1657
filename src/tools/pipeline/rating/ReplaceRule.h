#pragma once

#include <QString>

#include <vector>

namespace velmora {

class DbConnection;
class VLMOperators;
class VLMProfile;
struct VLMCall;

/// A rule that corrects the calls which meet all its conditions. An empty text and a number below 1 are not set.
struct CReplaceRule
{
    struct Conditions
    {
        /// A mask for the beginning of the dialled number. The other masks are searched anywhere in their value.
        QString prefix;
        QString trunk;
        QString linePhoneNumber;
        QString ext;
        QString acctCode;
        int operatorId = 0;
        int deviceId = 0;
        int tenantId = 0;
        int callType = 0;
        int callDirection = 0;
        int callCategory = 0;
    };

    struct NewValues
    {
        /// Takes the place of the matched prefix; the empty text strips it.
        QString prefix;
        QString trunk;
        QString linePhoneNumber;
        QString ext;
        QString acctCode;
        int operatorId = 0;
        int callDirection = 0;
        int callCategory = 0;
    };

    Conditions source;
    NewValues destination;

    bool Matches(const VLMCall& call) const;
    qsizetype GetPrefixLength() const { return source.prefix.size(); }
    /// Sets everything but the prefix. An operator that the book lacks is not set.
    void Apply(VLMCall& call, const VLMOperators& operators) const;
    void ReplacePrefix(VLMCall& call) const;
};

/// The rows of `replace_map`, by position.
std::vector<CReplaceRule> LoadReplaceRules(DbConnection& db);
/// One prefix replacement for each line of the section "NumberReplace".
std::vector<CReplaceRule> ReadReplaceRules(VLMProfile billTemplate);

} // namespace velmora
