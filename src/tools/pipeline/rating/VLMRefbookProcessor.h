#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"

namespace velmora {

class VLMAcctCodes;
class VLMExts;
class VLMOperators;
class VLMRefbookManager;
class VLMTrunks;

/// Gives a call its subscriber, its operator and its line's number, and recognises a call to an extension as internal.
class VLMRefbookProcessor : public CVLMCallProcessor
{
public:
    /// Throws when a book can't be loaded. The books must outlive it.
    explicit VLMRefbookProcessor(VLMRefbookManager& books);

    void ProcessCall(VLMCall& call) override;
    void Flush(FlushReason reason) override;

private:
    void Attach(VLMCall& call);
    void AttachLine(VLMCall& call) const;

    VLMExts& m_exts;
    VLMAcctCodes& m_acctCodes;
    const VLMTrunks& m_trunks;
    const VLMOperators& m_operators;
};

} // namespace velmora
