#include "tools/pipeline/parsers/SmdrRecord.h"

#include "common/Text.h"
#include "tools/pipeline/core/VLMCall.h"

namespace velmora {
namespace {

using enum SmdrField;

constexpr seconds MaxRing = 99h;
constexpr seconds MaxDuration = days(32);

QString OutOfRangeText(SmdrField field)
{
    return QString("Поле '%1' выходит за границы допустимых пределов.").arg(SmdrTemplate::Title(field));
}

template <typename T>
bool Assign(T& target, const std::optional<T>& value)
{
    target = value.value_or(target);
    return value.has_value();
}

} // namespace

QString MissingFieldText(SmdrField field)
{
    return QString("Ошибка получения поля '%1'").arg(SmdrTemplate::Title(field));
}

std::optional<QString> SmdrRecord::ReadLine(const SmdrTemplate& layout, QStringView line, int lineNumber)
{
    for (auto field = Incoming; field <= Duration; field = SmdrField(int(field) + 1))
    {
        const CFieldDescriptor& descriptor = layout.Field(field, Flag(Incoming));
        if (!descriptor.IsUsed() || descriptor.Line() != lineNumber)
            continue;

        std::optional<QString> value = descriptor.Extract(line);
        if (!value)
            return MissingFieldText(field);
        if (!Take(field, descriptor, std::move(*value)))
            return QString("Ошибка раскодирования поля '%1'").arg(SmdrTemplate::Title(field));
    }

    if (!layout.Field(Duration, Flag(Incoming)).IsUsed())
        m_duration = (m_endDate + m_endTime.sinceMidnight) - (m_startDate + m_startTime.sinceMidnight);
    if (m_ring < 0s || m_ring > MaxRing)
        return OutOfRangeText(Ring);
    if (m_duration < 0s || m_duration > MaxDuration)
        return OutOfRangeText(Duration);
    return std::nullopt;
}

/// False when the value can't be decoded.
bool SmdrRecord::Take(SmdrField field, const CFieldDescriptor& descriptor, QString value)
{
    switch (field)
    {
    case CallDate:
        return Assign(m_startDate, descriptor.GetDate(value));
    case EndDate:
        return Assign(m_endDate, descriptor.GetDate(value));
    case CallTime:
        return Assign(m_startTime, descriptor.GetTime(value));
    case EndTime:
        return Assign(m_endTime, descriptor.GetTime(value));
    case Ring:
        m_ring = descriptor.GetDuration(value);
        break;
    case Duration:
        m_duration = descriptor.GetDuration(value);
        break;
    case Incoming:
    case Internal:
    case System:
    case Partial:
    case Transfer:
    case Forward:
    case NotAnswer:
    case Disa:
        if (descriptor.MatchValue(value))
            m_flags.set(std::size_t(field));
        break;
    case AcctCode:
        value.remove('.').remove('*');
        [[fallthrough]];
    default:
        m_texts[std::size_t(field)] = std::move(value);
    }
    return true;
}

void SmdrRecord::Fill(VLMCall& call) const
{
    if (Flag(System) || m_startDate == DayZero)
    {
        call.type = RecordType::Comment;
        return;
    }

    call.SetTimes(m_startDate + m_startTime.sinceMidnight, m_duration);
    call.callType = Flag(Transfer)    ? CallType::Transferred
                    : Flag(Forward)   ? CallType::Forwarded
                    : Flag(NotAnswer) ? CallType::NotAnswered
                    : Flag(Disa)      ? CallType::Disa
                                      : CallType::Ordinary;
    call.direction = Flag(Internal)   ? CallDirection::Internal
                     : Flag(Incoming) ? CallDirection::Incoming
                                      : CallDirection::Outgoing;

    const QString inParts = Text(Code) + Text(AddCode) + Text(Phone);
    call.SetDialNumber(inParts.isEmpty() ? Text(DialedNumber) : inParts);
    call.ring = m_ring;
    call.tenant = quint8(ParseInt(Text(Tenant)));
    call.trunk = Text(Trunk);
    call.ext = Text(Ext);
    call.note = Text(Comment);
    call.acctCode = Text(AcctCode);
    call.linePhoneNumber = Text(Line);
}

} // namespace velmora
