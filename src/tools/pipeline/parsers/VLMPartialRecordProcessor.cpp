#include "tools/pipeline/parsers/VLMPartialRecordProcessor.h"

#include "tools/pipeline/core/VLMLog.h"

#include <algorithm>

namespace velmora {
namespace {

/// The oldest record goes when there are more than this, so one more is held.
constexpr std::size_t RecordLimit = 100;

VLMCall UnansweredAt(const QString& ext, const VLMCall& answered)
{
    VLMCall call{.device = answered.device,
                 .connectionType = answered.connectionType,
                 .operationId = answered.operationId,
                 .start = answered.start,
                 .direction = answered.direction,
                 .callType = CallType::NotAnswered,
                 .trunk = answered.trunk,
                 .ext = ext,
                 .note = "VNA"};
    call.SetDialNumber(answered.dialNumber);
    return call;
}

} // namespace

VLMPartialRecordProcessor::~VLMPartialRecordProcessor()
{
    if (!m_records.empty())
        Report(QString("Часть промежуточных данных не была загружена. Количество записей - %1").arg(m_records.size()));
    for (const auto& [trunk, ext, number] : m_records)
        m_log.WriteString(trunk + " : " + number + (ext.isEmpty() ? QString() : " -> " + ext));
}

void VLMPartialRecordProcessor::ProcessCall(VLMCall& call)
{
    if (call.isPartial)
        Keep(call);
    else if (call.direction == CallDirection::Incoming)
        Complete(call);
    ProcessChildren(call);
}

void VLMPartialRecordProcessor::Keep(const VLMCall& partial)
{
    if (m_records.size() > RecordLimit)
    {
        m_records.pop_front();
        Report(QString("Количество записей в буфере [PartialCalls] > %1").arg(RecordLimit));
    }
    m_records.push_back({partial.trunk, partial.ext, partial.dialNumber});
}

void VLMPartialRecordProcessor::Complete(VLMCall& call)
{
    const auto isOfTheTrunk = [&](const PartialRecord& record) { return record.trunk == call.trunk; };
    std::vector<PartialRecord> newestFirst;
    std::copy_if(m_records.rbegin(), m_records.rend(), std::back_inserter(newestFirst), isOfTheTrunk);
    if (newestFirst.empty())
        return;
    std::erase_if(m_records, isOfTheTrunk);
    call.SetDialNumber(newestFirst.front().number);

    // A record without an extension is the start of the call: older ones are left over from another.
    const auto start = std::ranges::find(newestFirst, QString(), &PartialRecord::ext);
    for (auto record = newestFirst.begin() + 1; record < start; ++record)
    {
        VLMCall unanswered = UnansweredAt(record->ext, call);
        ProcessChildren(unanswered);
    }
}

void VLMPartialRecordProcessor::Report(const QString& message) const
{
    m_log.ReportMessage(LogMessageType::Error, "PRP", message);
}

} // namespace velmora
