#include "tools/pipeline/core/VLMCallProcessor.h"

namespace velmora {

void CVLMCallProcessor::Flush(FlushReason reason)
{
    for (IVLMCallProcessor* child : m_children)
        child->Flush(reason);
}

void CVLMCallProcessor::ProcessChildren(VLMCall& call)
{
    for (IVLMCallProcessor* child : m_children)
        child->ProcessCall(call);
}

} // namespace velmora
