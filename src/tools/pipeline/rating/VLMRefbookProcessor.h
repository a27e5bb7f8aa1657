#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"

#include <optional>

namespace velmora {

class VLMAcctCodes;
class VLMExts;
class VLMOperators;
class VLMRefbookManager;
class VLMTrunks;
struct Assignment;

/// Gives a call its subscriber, its operator and its line's number, and recognises a call to an extension as internal.
/// A subscriber that the database, being away, could not be asked for is a pending look-up of the call.
class VLMRefbookProcessor : public CVLMCallProcessor
{
public:
    /// Throws when a book can't be loaded. The books must outlive it.
    explicit VLMRefbookProcessor(VLMRefbookManager& books);

    void ProcessCall(VLMCall& call) override;
    void Flush(FlushReason reason) override;

private:
    void Attach(VLMCall& call);
    std::optional<Assignment> FindHolder(int deviceId, const QString& acctCode, const QString& ext, DateTime start);
    static bool TakeHolder(VLMCall& call, const std::optional<Assignment>& holder);
    void AttachLine(VLMCall& call) const;

    VLMExts& m_exts;
    VLMAcctCodes& m_acctCodes;
    const VLMTrunks& m_trunks;
    const VLMOperators& m_operators;
};

} // namespace velmora
