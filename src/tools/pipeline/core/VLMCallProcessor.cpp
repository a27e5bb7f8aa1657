#include "tools/pipeline/core/VLMCallProcessor.h"

#include <algorithm>

namespace velmora {

void CVLMCallProcessor::Flush(FlushReason reason)
{
    for (IVLMCallProcessor* child : m_children)
        child->Flush(reason);
}

bool CVLMCallProcessor::HasUnfinishedRecord() const
{
    return std::ranges::any_of(m_children, &IVLMCallProcessor::HasUnfinishedRecord);
}

bool CVLMCallProcessor::HasRoomForMore() const
{
    return std::ranges::all_of(m_children, &IVLMCallProcessor::HasRoomForMore);
}

bool CVLMCallProcessor::IsWaitingForDatabase() const
{
    return std::ranges::any_of(m_children, &IVLMCallProcessor::IsWaitingForDatabase);
}

void CVLMCallProcessor::StopWaitingForDatabase(HeldCalls fate)
{
    for (IVLMCallProcessor* child : m_children)
        child->StopWaitingForDatabase(fate);
}

void CVLMCallProcessor::MarkPlace(const FilePlace& place)
{
    for (IVLMCallProcessor* child : m_children)
        child->MarkPlace(place);
}

void CVLMCallProcessor::ProcessChildren(VLMCall& call)
{
    for (IVLMCallProcessor* child : m_children)
        child->ProcessCall(call);
}

} // namespace velmora
