#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/parsers/SmdrRecord.h"

namespace velmora {

class IVLMDataSourceListener;
class IVLMLog;
struct VLMObjectManager;

/// Reads an exchange's lines with the device's record template: it tells calls from comments, partial records and lines
/// in error, and joins the lines of a multi-line record into one call.
///
/// When the first live record shows that day and month stand in the other order, it corrects the device's date format.
class CVLMSmdrParser final : public CVLMCallProcessor
{
public:
    /// Gives the data source, if there is one, the template's separators. Throws when the template can't be read.
    explicit CVLMSmdrParser(const VLMObjectManager& objects);

    void ProcessCall(VLMCall& call) override;
    void Flush(FlushReason reason) override;
    bool HasUnfinishedRecord() const override { return m_pending.has_value(); }

private:
    bool TestFlag(SmdrField field, const QString& line) const;
    bool HasDate(QStringView line) const;
    RecordType ReadPartialRecord(VLMCall& call, const QString& line) const;
    void ReadRecordLine(VLMCall& call, const QString& line, bool isSystem);
    void Forward(VLMCall& call, RecordType type);
    void ForwardPending();

    void CheckDateFormat(const VLMCall& call, const QString& line);
    void WarnIfLikeACall(const QString& line);
    void Report(const QString& message, const QString& line) const;

    IVLMLog& m_log;
    VLMDevice& m_device;
    IVLMDataSourceListener* m_listener;
    SmdrTemplate m_template;

    SmdrRecord m_record;
    /// Of the line that was read last, within its record.
    int m_lineNumber = 1;
    /// A multi-line record as far as it has come. After a line in error it stays, but takes no more lines.
    std::optional<VLMCall> m_pending;
    bool m_expectsNextLine = false;

    bool m_dateFormatChecked = true;
    std::optional<Clock::Tick> m_lastWarning;
};

} // namespace velmora
