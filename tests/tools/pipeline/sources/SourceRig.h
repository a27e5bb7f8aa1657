#pragma once

#include "support/Printers.h"
#include "support/Support.h"
#include "tools/pipeline/Recorders.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"

#include <gmock/gmock.h>

namespace velmora::test {

/// A source that feeds a recording node.
template <typename Source>
class SourceRig : public testing::Test
{
protected:
    template <typename... Settings>
    void MakeSource(const Settings&... settings)
    {
        source.emplace(DataSourceContext{device, log}, settings...);
        source->AddChildProcessor(out);
    }

    [[nodiscard]] bool Flushes(std::size_t count) const
    {
        return WaitUntil([&] { return out.FlushedCount() >= count; });
    }
    [[nodiscard]] bool EndsAs(WorkThreadStatus status) const
    {
        return WaitUntil([&] { return source->IsThreadClosed(); }) && source->Status() == status;
    }

    VLMDevice device{.id = 1, .name = "АТС"};
    RecordingLog log;
    CallRecorder out;
    std::optional<Source> source;
};

} // namespace velmora::test
