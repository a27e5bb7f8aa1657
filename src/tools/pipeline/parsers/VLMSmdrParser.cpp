#include "tools/pipeline/parsers/VLMSmdrParser.h"

#include "common/Exception.h"
#include "common/Text.h"
#include "tools/pipeline/core/VLMDevice.h"
#include "tools/pipeline/core/VLMLog.h"
#include "tools/pipeline/core/VLMObjectManager.h"
#include "tools/pipeline/sources/VLMCommonDataSource.h"

#include <algorithm>

namespace velmora {
namespace {

/// The pieces of a line without an end are at least this long in any encoding. They may look dated, but are no calls.
constexpr qsizetype OverlongLine = MaxLineBytes / 4;
constexpr int DigitsOfACall = 12;
constexpr minutes WarningInterval = 5min;

QString TrimmedLeft(const QString& text)
{
    const auto first = std::ranges::find_if_not(text, [](QChar character) { return character.isSpace(); });
    return text.mid(first - text.begin());
}

/// Digits or blanks stand for the format's letters, and its other characters stand as they are.
bool FitsDateFormat(QStringView value, QStringView format)
{
    return std::ranges::equal(value, format, [](QChar given, QChar wanted) {
        return QStringView(u"DMY").contains(wanted) ? given.isDigit() || given == ' ' : given == wanted;
    });
}

} // namespace

CVLMSmdrParser::CVLMSmdrParser(const VLMObjectManager& objects)
    : m_log(objects.log)
    , m_device(objects.device)
    , m_listener(objects.dataSource ? objects.dataSource->Listener() : nullptr)
    , m_template(objects.device.ConfigFile())
{
    if (objects.dataSource)
        objects.dataSource->SetSeparators(m_template.Separators());

    const QString format = m_template.Field(SmdrField::CallDate).Format();
    if (m_device.dateFormat.isEmpty())
        m_dateFormatChecked = format.isEmpty() || format != m_template.Field(SmdrField::CallDate, true).Format();
    else
        m_template.SetDateFormat(m_device.dateFormat);
}

void CVLMSmdrParser::ProcessCall(VLMCall& call)
{
    const QString line = m_template.TrimLineLeft() ? TrimmedLeft(call.rawString) : call.rawString;
    if (!m_dateFormatChecked)
        CheckDateFormat(call, line);

    const bool isSystem = TestFlag(SmdrField::System, line);
    if (TestFlag(SmdrField::Partial, line))
    {
        const RecordType type = ReadPartialRecord(call, line);
        Forward(call, isSystem && call.isPartial ? RecordType::Comment : type);
    }
    else if (line.size() < OverlongLine && HasDate(line))
    {
        ForwardPending();
        ReadRecordLine(call, line, isSystem);
    }
    else if (m_expectsNextLine && !isSystem)
        ReadRecordLine(call, line, false);
    else
    {
        if (!isSystem)
            WarnIfLikeACall(line);
        Forward(call, RecordType::Comment);
    }
}

void CVLMSmdrParser::Flush(FlushReason reason)
{
    if (reason == FlushReason::EndOfInput)
        ForwardPending();
    CVLMCallProcessor::Flush(reason);
}

/// This runs before the line has its number, so it goes by the number of the line before.
bool CVLMSmdrParser::TestFlag(SmdrField field, const QString& line) const
{
    const CFieldDescriptor& descriptor = m_template.Field(field);
    if (descriptor.Line() != m_lineNumber)
        return false;
    const std::optional<QString> value = descriptor.Extract(line);
    if (!value)
        Report(MissingFieldText(field), line);
    return value && descriptor.MatchValue(*value);
}

bool CVLMSmdrParser::HasDate(QStringView line) const
{
    const auto finds = [&](const CFieldDescriptor& descriptor) {
        const std::optional<QString> value = descriptor.Extract(line);
        return value && descriptor.GetDate(*value);
    };
    return finds(m_template.Field(SmdrField::CallDate)) || finds(m_template.Field(SmdrField::CallDate, true));
}

RecordType CVLMSmdrParser::ReadPartialRecord(VLMCall& call, const QString& line) const
{
    QString number;
    for (const auto& [field, target] : {std::pair{SmdrField::TrunkPartial, &call.trunk},
                                        {SmdrField::ExtPartial, &call.ext},
                                        {SmdrField::DialedNumberPartial, &number}})
    {
        const std::optional<QString> value = m_template.Field(field).Extract(line);
        if (!value)
        {
            Report(MissingFieldText(field), line);
            return RecordType::Error;
        }
        *target = *value;
    }
    call.SetDialNumber(number);
    call.isPartial = true;
    return RecordType::Partial;
}

void CVLMSmdrParser::ReadRecordLine(VLMCall& call, const QString& line, bool isSystem)
{
    if (std::exchange(m_expectsNextLine, false))
        ++m_lineNumber;
    else
    {
        m_record = {};
        m_lineNumber = 1;
    }

    if (const std::optional<QString> fault = m_record.ReadLine(m_template, line, m_lineNumber))
    {
        Report(*fault, line);
        Forward(call, RecordType::Error);
    }
    else if (isSystem)
        Forward(call, RecordType::Comment);
    else if (m_template.LineCount() == 1)
    {
        m_record.Fill(call);
        ProcessChildren(call);
    }
    else
    {
        if (m_pending)
            m_pending->AddRawString(call.rawString);
        else
            m_pending = call;
        m_record.Fill(*m_pending);
        m_expectsNextLine = m_lineNumber < m_template.LineCount();
        if (!m_expectsNextLine)
            ForwardPending();
    }
}

void CVLMSmdrParser::Forward(VLMCall& call, RecordType type)
{
    call.type = type;
    ProcessChildren(call);
}

void CVLMSmdrParser::ForwardPending()
{
    m_expectsNextLine = false;
    if (!m_pending)
        return;
    VLMCall call = *std::exchange(m_pending, std::nullopt);
    ProcessChildren(call);
}

void CVLMSmdrParser::CheckDateFormat(const VLMCall& call, const QString& line)
{
    // Only a live record is known to be of today, and only some days tell the order.
    if (call.connectionType == ConnectionType::File)
        return;
    const DateParts today = SplitDateTime(Clock::Now());
    const CFieldDescriptor& date = m_template.Field(SmdrField::CallDate);
    const QString value = date.Extract(line).value_or(QString());
    if (today.day == today.month || !FitsDateFormat(value, date.Format()))
        return;
    m_dateFormatChecked = true;

    QString format = date.Format();
    const qsizetype day = format.indexOf("DD");
    const qsizetype month = format.indexOf("MM");
    if (day < 0 || month < 0 || ParseInt(value.mid(day, 2)) != today.month ||
        ParseInt(value.mid(month, 2)) != today.day)
        return;

    m_template.SetDateFormat(format.replace(day, 2, "MM").replace(month, 2, "DD"));
    // A transaction that a node below still holds open would keep this thread's own update waiting.
    CVLMCallProcessor::Flush(FlushReason::Idle);
    try
    {
        m_device.SaveDateFormat(format);
        if (m_listener)
            m_listener->OnDateFormatSaved(format);
    }
    catch (const VLMCommonException& error)
    {
        Report(error.GetMessage(), line);
    }
}

void CVLMSmdrParser::WarnIfLikeACall(const QString& line)
{
    if (std::ranges::count_if(line, [](QChar character) { return character.isDigit(); }) < DigitsOfACall)
        return;
    const Clock::Tick now = Clock::Monotonic();
    if (m_lastWarning && now - *m_lastWarning <= WarningInterval)
        return;
    m_lastWarning = now;
    Report("Строка сохранена как комментарий. Проверьте установленный тип АТС и формат даты.", line);
}

void CVLMSmdrParser::Report(const QString& message, const QString& line) const
{
    m_log.ReportMessage(LogMessageType::Error, "Парсер", message, line);
}

} // namespace velmora
