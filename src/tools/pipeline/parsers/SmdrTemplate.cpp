#include "tools/pipeline/parsers/SmdrTemplate.h"

#include "common/Exception.h"
#include "tools/base/VLMProfile.h"

#include <algorithm>

namespace velmora {
namespace {

struct FieldName
{
    const char* section;
    const char* title;
};

/// In the order of SmdrField.
constexpr FieldName FieldNames[] = {
    {"Incoming", "Incoming"},
    {"Internal", "Internal"},
    {"System", "System"},
    {"Partial", "Partial"},
    {"CallDate", "Дата"},
    {"CallTime", "Время"},
    {"Transfer", "Переведенный"},
    {"Forward", "Переадресованный"},
    {"NotAnswer", "Неотвеченный"},
    {"DISA", "DISA"},
    {"Trunk", "Транк"},
    {"Ext", "Ext"},
    {"DialedNumber", "Набранный номер"},
    {"Code", "Код"},
    {"AddCode", "Доп. код"},
    {"Phone", "Телефон"},
    {"Ring", "Ожидание"},
    {"Tenant", "Tenant"},
    {"AcctCode", "Расчетный код"},
    {"Comment", "Комментарий"},
    {"Line", "Линия"},
    {"EndDate", "Дата окончания"},
    {"EndTime", "Время окончания"},
    {"Duration", "Продолжительность"},
    {"TrunkPartial", "TrunkPartial"},
    {"ExtPartial", "ExtPartial"},
    {"DialedNumberPartial", "DialNumberPartial"},
};
static_assert(std::size(FieldNames) == SmdrFieldCount);

bool HasTwin(SmdrField field)
{
    return field >= SmdrField::CallDate && field <= SmdrField::Duration;
}

} // namespace

SmdrTemplate::SmdrTemplate(const QString& fileName)
{
    VLMProfile profile;
    if (!profile.Init(fileName))
        throw VLMCommonException(QString("Ошибка чтения файла '%1'").arg(fileName));

    profile.SetSection("Record");
    m_lineCount = std::clamp(profile.GetLongParam("LineCount", 1), 1, MaxRecordLines);
    m_trimLineLeft = profile.GetBoolParam("TrimLineLeft");
    m_separators = {profile.GetLongParam("StringSeparator", -1), profile.GetLongParam("StringSeparator2", -1)};

    for (std::size_t index = 0; index < SmdrFieldCount; ++index)
    {
        const QString section = FieldNames[index].section;
        m_fields[index].usual = CFieldDescriptor::Load(profile, section);
        if (HasTwin(SmdrField(index)))
            m_fields[index].incoming = CFieldDescriptor::Load(profile, section + "In");
    }
}

const CFieldDescriptor& SmdrTemplate::Field(SmdrField field, bool incoming) const
{
    const Twins& twins = m_fields[std::size_t(field)];
    return incoming && twins.incoming.IsUsed() ? twins.incoming : twins.usual;
}

QString SmdrTemplate::Title(SmdrField field)
{
    return FieldNames[std::size_t(field)].title;
}

void SmdrTemplate::SetDateFormat(const QString& format)
{
    Twins& start = m_fields[std::size_t(SmdrField::CallDate)];
    Twins& end = m_fields[std::size_t(SmdrField::EndDate)];
    for (CFieldDescriptor* endDate : {&end.usual, &end.incoming})
    {
        if (endDate->Format() == start.usual.Format())
            endDate->SetFormat(format);
    }
    start.usual.SetFormat(format);
    start.incoming.SetFormat(format);
}

} // namespace velmora
