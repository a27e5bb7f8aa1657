#include "tools/pipeline/parsers/VLMOperatorBillParser.h"

#include "common/Exception.h"
#include "common/Text.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/core/VLMLog.h"
#include "tools/pipeline/core/VLMObjectManager.h"

namespace velmora {
namespace {

struct FieldTexts
{
    const char* section;
    /// For a line that has no such field.
    const char* failure;
};

/// In the order of the parser's fields.
constexpr FieldTexts Texts[] = {
    {"MobileNumber", "Ошибка определения номера абонента."},
    {"InlineMobileNumber", "Ошибка определения номера абонента (inline)."},
    {"CallDate", nullptr},
    {"SMS", "Ошибка получения поля SMS"},
    {"MMS", "Ошибка получения поля MMS"},
    {"GPRS", "Ошибка получения поля GPRS"},
    {"Rouming", "Ошибка получения поля Rouming"},
    {"ToRoumer", "Ошибка получения поля ToRoumer"},
    {"DialedNumber", "Ошибка получения поля 'Набранный номер'"},
    {"Code", "Ошибка получения поля 'Код'"},
    {"AddCode", "Ошибка получения поля 'Доп. Код'"},
    {"Phone", "Ошибка получения поля 'Телефон'"},
    {"Destination", "Ошибка получения поля 'Направление'"},
    {"Description", "Ошибка получения поля 'Описание'"},
    {"Note", "Ошибка получения поля 'Примечание'"},
    {"CallTime", "Ошибка получения поля 'Время'"},
    {"Duration", "Ошибка получения поля 'Продолжительность'"},
    {"Cost", "Ошибка получения поля 'Стоимость'"},
    {"Cost2", "Ошибка получения поля 'Стоимость2'"},
    {"Incoming", "Ошибка получения поля 'Входящий'"},
};

} // namespace

VLMOperatorBillParser::VLMOperatorBillParser(VLMObjectManager& objects)
    : m_log(objects.log)
    , m_mobileNumbers(objects.refbookManager->MobileNumbers())
{
    VLMProfile& billTemplate = objects.profile;
    billTemplate.SetSection("Main");
    if (const QString type = billTemplate.GetParam("Type").toUpper(); type != "ABONENT")
    {
        const QString message = QString("Тип счета '%1' не поддерживается.").arg(type);
        ReportParserError(message, billTemplate.FileName());
        throw VLMCommonException(message);
    }
    m_sectionBegin = billTemplate.GetParam("SectionBegin");

    static_assert(std::size(Texts) == FieldCount);
    for (int field = 0; field < FieldCount; ++field)
        m_fields[field] = CFieldDescriptor::Load(billTemplate, Texts[field].section);
}

void VLMOperatorBillParser::ProcessCall(VLMCall& call)
{
    call.type = ParseLine(call);
    ProcessChildren(call);
}

RecordType VLMOperatorBillParser::ParseLine(VLMCall& call)
{
    const QString& line = call.rawString;
    const std::optional<DateTime> date =
        m_fields[CallDate].GetDate(m_fields[CallDate].Extract(line).value_or(QString()));

    if (m_fields[InlineMobileNumber].IsUsed())
    {
        if (date)
            ReadSubscriber(InlineMobileNumber, line);
    }
    else if (line.contains(m_sectionBegin))
    {
        m_mobileNumber.reset();
        ReadSubscriber(MobileNumber, line);
        return RecordType::Comment;
    }

    if (m_mobileNoId == 0)
        return RecordType::Error;
    if (!date || *date == DayZero)
        return RecordType::Comment;
    return ReadCall(call, *date) ? RecordType::Data : RecordType::Error;
}

void VLMOperatorBillParser::ReadSubscriber(Field field, const QString& line)
{
    const std::optional<QString> number = m_fields[field].Extract(line);
    if (number && number == m_mobileNumber)
        return;

    m_mobileNumber = number;
    m_abonentId = m_mobileNoId = 0;
    if (!number)
        ReportParserError(Texts[field].failure, line);
    else if (const auto record = m_mobileNumbers.Find(*number))
    {
        m_abonentId = record->abonentId;
        m_mobileNoId = record->id;
    }
    else
        ReportParserError(QString("Мобильный номер '%1' не найден в базе данных").arg(*number), line);
}

bool VLMOperatorBillParser::ReadCall(VLMCall& call, DateTime date) const
{
    std::array<QString, FieldCount> values;
    for (int field = Sms; field < FieldCount; ++field)
    {
        std::optional<QString> value = m_fields[field].Extract(call.rawString);
        if (!value)
        {
            ReportParserError(Texts[field].failure, call.rawString);
            return false;
        }
        values[field] = std::move(*value);
    }
    const std::optional<TimeOfDay> time = m_fields[CallTime].GetTime(values[CallTime]);
    if (!time)
    {
        ReportParserError("Ошибка раскодирования поля 'Время'", call.rawString);
        return false;
    }

    const auto is = [&](Field flag) { return m_fields[flag].MatchValue(values[flag]); };
    call.callType = is(Sms)                       ? CallType::Sms
                    : is(Mms)                     ? CallType::Mms
                    : is(Gprs)                    ? CallType::Gprs
                    : is(Rouming) || is(ToRoumer) ? CallType::Roaming
                                                  : CallType::Ordinary;
    const bool isTalk = call.callType == CallType::Ordinary || call.callType == CallType::Roaming;
    call.SetTimes(date + time->sinceMidnight, isTalk ? m_fields[Duration].GetDuration(values[Duration]) : 0s);
    call.direction = is(Incoming) ? CallDirection::Incoming : CallDirection::Outgoing;
    call.SetDialNumber(m_fields[DialedNumber].IsUsed() ? values[DialedNumber]
                                                       : values[Code] + values[AddCode] + values[Phone]);
    call.isMobile = true;
    call.abonentId = m_abonentId;
    call.mobileNoId = m_mobileNoId;
    call.cost = ParseDouble(values[Cost]);
    call.cost2 = ParseDouble(values[Cost2]);
    call.operatorsDestination = values[Destination];
    call.operatorsDescription = values[Description];
    call.note = values[Note];
    return true;
}

void VLMOperatorBillParser::ReportParserError(const QString& message, const QString& line) const
{
    m_log.ReportMessage(LogMessageType::Error, "Парсер", message, line);
}

} // namespace velmora
