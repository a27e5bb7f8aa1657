#include "tools/pipeline/writers/VLMFileWriter.h"

#include "tools/pipeline/core/VLMDevice.h"

namespace velmora {

VLMFileWriter::VLMFileWriter(const VLMDevice& device, IVLMLog& log)
{
    if (device.isSaveToLog && !device.logDir.trimmed().isEmpty())
        m_file.emplace(device.ExpandedLogDir(), log);
}

void VLMFileWriter::ProcessCall(VLMCall& call)
{
    if (call.IsData())
        m_day = call.Date();
    if (m_file && !call.rawString.isEmpty())
        call.isInDayFile = m_file->WriteLines(m_day, call.RawLines());
    ProcessChildren(call);
}

} // namespace velmora
