#include "tools/pipeline/rating/VLMRefbookProcessor.h"

#include "tools/pipeline/books/VLMRefbookManager.h"

namespace velmora {

VLMRefbookProcessor::VLMRefbookProcessor(VLMRefbookManager& books)
    : m_exts(books.Exts())
    , m_acctCodes(books.AcctCodes())
    , m_trunks(books.Trunks())
    , m_operators(books.Operators())
{}

void VLMRefbookProcessor::ProcessCall(VLMCall& call)
{
    if (call.IsData())
        Attach(call);
    ProcessChildren(call);
}

void VLMRefbookProcessor::Flush(FlushReason reason)
{
    m_exts.Refresh();
    m_acctCodes.Refresh();
    CVLMCallProcessor::Flush(reason);
}

void VLMRefbookProcessor::Attach(VLMCall& call)
{
    std::optional<Assignment> assignment = Assignment();
    if (!call.acctCode.isEmpty())
        assignment = m_acctCodes.FindAcctCode(call.DeviceId(), call.acctCode, call.start);
    else if (!call.ext.isEmpty())
        assignment = m_exts.FindExt(call.DeviceId(), call.ext, call.start);

    if (!assignment)
    {
        // The database may be back by the time of the commit, and the call must not then pass for nobody's.
        call.AddError({.severity = VLMError::Severity::Error,
                       .source = "RefbookProcessor",
                       .message = "Не удалось определить абонента: база данных не ответила."});
    }
    else if (!assignment->isProcess)
    {
        call.isProcess = false;
        return;
    }
    else if (assignment->abonentId != 0)
    {
        call.abonentId = assignment->abonentId;
    }

    AttachLine(call);
    if (m_exts.IsExtExists(call.dialNumber))
        call.direction = CallDirection::Internal;
}

void VLMRefbookProcessor::AttachLine(VLMCall& call) const
{
    const VLMTrunk* trunk = m_trunks.FindTrunk(call.trunk, call.DeviceId());
    const int operatorId = trunk && trunk->operatorId != 0 ? trunk->operatorId : m_operators.DefaultId();
    if (m_operators.Find(operatorId))
        call.operatorId = operatorId;
    if (trunk && call.linePhoneNumber.isEmpty())
        call.linePhoneNumber = trunk->linePhoneNumber;
}

} // namespace velmora
