#include "tools/pipeline/core/VLMCall.h"

#include "tools/pipeline/core/VLMDevice.h"

namespace velmora {
namespace {

/// With the block's header and the allocator's own bookkeeping.
std::size_t HeapBytes(const QString& text)
{
    constexpr std::size_t Overhead = sizeof(QArrayData) + 2 * sizeof(void*);
    return text.capacity() > 0 ? Overhead + sizeof(QChar) * std::size_t(text.capacity() + 1) : 0;
}

std::size_t HeapBytes(std::initializer_list<const QString*> texts)
{
    std::size_t bytes = 0;
    for (const QString* text : texts)
        bytes += HeapBytes(*text);
    return bytes;
}

} // namespace

int VLMCall::DeviceId() const
{
    return device ? device->id : 0;
}

void VLMCall::SetTimes(DateTime reported, seconds callDuration)
{
    // The start first, corrected by the duration that the call has so far; then the new duration, which corrects it
    // again unless it is 0.
    start = reportedStart = reported;
    SetDuration(duration);
    SetDuration(callDuration);
}

void VLMCall::SetDuration(seconds callDuration)
{
    duration = callDuration;
    if (duration != 0s && device && device->timeCorrection && reportedStart != DayZero)
        start = reportedStart - duration;
}

void VLMCall::AddRawString(const QString& line)
{
    lineStarts.push_back(rawString.size());
    rawString += line;
}

void VLMCall::MakePendingLookups()
{
    while (!pendingLookups.empty())
    {
        // A copy, as the look-up fills in the call that holds it.
        const LookUpAgain lookUp = pendingLookups.front();
        lookUp(*this);
        pendingLookups.erase(pendingLookups.begin());
    }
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

std::size_t VLMCall::MemoryBytes() const
{
    std::size_t bytes = sizeof(VLMCall) + lineStarts.capacity() * sizeof(qsizetype) +
                        errors.capacity() * sizeof(VLMError) + pendingLookups.capacity() * sizeof(LookUpAgain) +
                        HeapBytes({&rawString, &trunk, &ext, &acctCode, &linePhoneNumber, &dialNumber, &note,
                                   &operatorsDestination, &operatorsDescription, &phoneNumber, &isdn, &contactNumber});
    for (const VLMError& error : errors)
        bytes += HeapBytes({&error.source, &error.message, &error.param});
    return bytes;
}

} // namespace velmora
