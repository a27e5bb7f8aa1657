#pragma once

#include "common/Clock.h"
#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/writers/ReportingDayFile.h"

#include <optional>

namespace velmora {

/// Keeps every line as it was received, in the device's log folder, so that a period can be imported anew. A call goes
/// to the file of its date, any other record to that of the last call. A device may switch it off.
class VLMFileWriter : public CVLMCallProcessor
{
public:
    VLMFileWriter(const VLMDevice& device, IVLMLog& log);

    /// Creates today's file; false, after a report, when the log folder can't be created. Each record tries again.
    bool Init() { return !m_file || m_file->Open(); }

    void ProcessCall(VLMCall& call) override;

private:
    std::optional<ReportingDayFile> m_file;
    DateTime m_day = Clock::Today();
};

} // namespace velmora
