#include "tools/pipeline/core/VLMCall.h"

#include "tools/pipeline/core/VLMDevice.h"

namespace velmora {

int VLMCall::DeviceId() const
{
    return device ? device->id : 0;
}

void VLMCall::SetTimes(DateTime reported, seconds callDuration)
{
    duration = callDuration;
    start = device && device->timeCorrection ? reported - callDuration : reported;
}

void VLMCall::AddRawString(const QString& line)
{
    lineStarts.push_back(rawString.size());
    rawString += line;
}

QStringList VLMCall::RawLines() const
{
    QStringList lines;
    qsizetype begin = 0;
    for (const qsizetype next : lineStarts)
    {
        lines.append(rawString.mid(begin, next - begin));
        begin = next;
    }
    lines.append(rawString.mid(begin));
    return lines;
}

} // namespace velmora
