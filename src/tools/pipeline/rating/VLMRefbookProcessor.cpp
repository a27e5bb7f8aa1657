#include "tools/pipeline/rating/VLMRefbookProcessor.h"

#include "common/db/DbException.h"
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
    std::optional<Assignment> holder;
    try
    {
        holder = FindHolder(call.DeviceId(), call.acctCode, call.ext, call.start);
    }
    catch (const DbException&)
    {
        // By the codes as parsed, which the replacement rules may change on the way to the writer.
        call.pendingLookups.push_back(
            [this, deviceId = call.DeviceId(), acctCode = call.acctCode, ext = call.ext,
             start = call.start](VLMCall& later) { TakeHolder(later, FindHolder(deviceId, acctCode, ext, start)); });
        // Meanwhile it is nobody's, and processed.
        holder = Assignment();
    }
    if (!TakeHolder(call, holder))
        return;

    AttachLine(call);
    if (m_exts.IsExtExists(call.dialNumber))
        call.direction = CallDirection::Internal;
}

/// Of the account code, else of the extension. Nothing when the database failed the query; throws when it is away.
std::optional<Assignment> VLMRefbookProcessor::FindHolder(int deviceId, const QString& acctCode, const QString& ext,
                                                          DateTime start)
{
    if (!acctCode.isEmpty())
        return m_acctCodes.FindAcctCode(deviceId, acctCode, start);
    if (!ext.isEmpty())
        return m_exts.FindExt(deviceId, ext, start);
    return Assignment();
}

/// False when the call is not to be processed.
bool VLMRefbookProcessor::TakeHolder(VLMCall& call, const std::optional<Assignment>& holder)
{
    if (!holder)
    {
        call.AddError({.severity = VLMError::Severity::Error,
                       .source = "RefbookProcessor",
                       .message = "Не удалось определить абонента: база данных не ответила."});
    }
    else if (!holder->isProcess)
    {
        call.isProcess = false;
        return false;
    }
    else if (holder->abonentId != 0)
    {
        call.abonentId = holder->abonentId;
    }
    return true;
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
