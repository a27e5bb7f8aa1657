#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"

#include <deque>

namespace velmora {

class IVLMLog;

/// Keeps the partial records that an exchange prints while an incoming call rings, until the complete record of their
/// trunk comes. That call takes its number from the newest of them, and each older one becomes an unanswered call of
/// its extension, noted "VNA".
class VLMPartialRecordProcessor final : public CVLMCallProcessor
{
public:
    explicit VLMPartialRecordProcessor(IVLMLog& log)
        : m_log(log)
    {}
    /// Lists the records that never found their call in the log, which must still be there.
    ~VLMPartialRecordProcessor() override;

    void ProcessCall(VLMCall& call) override;

private:
    struct PartialRecord
    {
        QString trunk;
        QString ext;
        QString number;
    };

    void Keep(const VLMCall& partial);
    void Complete(VLMCall& call);
    void Report(const QString& message) const;

    IVLMLog& m_log;
    /// Oldest first.
    std::deque<PartialRecord> m_records;
};

} // namespace velmora
