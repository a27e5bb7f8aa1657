#include "tools/base/VLMProfile.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "common/Format.h"
#include "common/Text.h"
#include "common/TextFile.h"

#include <algorithm>

namespace velmora {

namespace {

QString Unquoted(const QString& value)
{
    return value.startsWith(u'"') && value.endsWith(u'"') ? value.sliced(1).left(value.size() - 2) : value;
}

bool IsSecret(const VLMProfile::Param& param)
{
    return !param.value.isEmpty() &&
           (param.name.contains("password", Qt::CaseInsensitive) || param.name.contains("secret", Qt::CaseInsensitive));
}

} // namespace

bool VLMProfile::Init(const QString& fileName)
{
    m_fileName = fileName;
    QStringList lines;
    try
    {
        lines = ReadConfigLines(fileName);
    }
    catch (const VLMCommonException&)
    {
        return false;
    }

    SetSection("default");
    for (const QString& line : lines)
        ParseLine(line.trimmed());
    m_modified = false;
    return true;
}

void VLMProfile::ParseLine(const QString& line)
{
    if (line.startsWith(u';'))
        return;
    if (line.startsWith(u'['))
        SetSection(QString(line).remove(u'[').remove(u']'));
    else if (const qsizetype equals = line.indexOf(u'='); equals >= 0)
        m_sections[*m_currentSection].push_back(
            {line.first(equals).trimmed(), Unquoted(line.sliced(equals + 1).trimmed())});
}

void VLMProfile::Save()
{
    QString text;
    auto access = FileAccess::Unchanged;
    for (const auto& [section, params] : m_sections)
    {
        text += "\r\n[" + section + "]\r\n";
        for (const Param& param : params)
            text += param.name + " = \"" + param.value + "\"\r\n";
        if (std::ranges::any_of(params, IsSecret))
            access = FileAccess::OwnerAndGroup;
    }
    ReplaceFile(m_fileName, EncodeTextFile(text, TextEncoding::Utf16), access);
    m_modified = false;
}

void VLMProfile::SetSection(const QString& name)
{
    m_currentSection = m_sections.try_emplace(name.toLower()).first->first;
}

void VLMProfile::ClearCurrentSection()
{
    if (GetParams().empty())
        return;
    m_sections[*m_currentSection].clear();
    m_modified = true;
}

std::span<const VLMProfile::Param> VLMProfile::GetParams() const
{
    if (!m_currentSection)
        return {};
    return m_sections.at(*m_currentSection);
}

std::optional<QString> VLMProfile::FindParam(const QString& name) const
{
    const auto params = GetParams();
    const auto found = std::ranges::find(params, name, &Param::name);
    return found == params.end() ? std::nullopt : std::optional(found->value);
}

QString VLMProfile::GetParam(const QString& name, const QString& fallback) const
{
    return FindParam(name).value_or(fallback);
}

QString VLMProfile::GetTextOr(const QString& name, const QString& fallback) const
{
    const QString text = GetParam(name);
    return text.isEmpty() ? fallback : text;
}

int VLMProfile::GetLongParam(const QString& name, int fallback) const
{
    const auto value = FindParam(name);
    return value ? ParseInt(*value) : fallback;
}

double VLMProfile::GetDoubleParam(const QString& name, double fallback) const
{
    const auto value = FindParam(name);
    return value ? ParseDouble(*value) : fallback;
}

bool VLMProfile::GetBoolParam(const QString& name, bool fallback) const
{
    const auto value = FindParam(name);
    return value ? ParseBool(*value) : fallback;
}

DateTime VLMProfile::GetDateTimeParam(const QString& name, DateTime fallback) const
{
    const auto value = FindParam(name);
    if (!value)
        return fallback;
    if (const auto time = ParseTime(*value))
        return DayZero + time->sinceMidnight;
    return ParseDateTime(*value).value_or(DayZero);
}

void VLMProfile::SetParam(const QString& name, const QString& value)
{
    if (!m_currentSection)
        return;

    const QString oneLine = QString(value).replace(u'\r', u' ').replace(u'\n', u' ');
    auto& params = m_sections[*m_currentSection];
    const auto found = std::ranges::find(params, name, &Param::name);
    if (found == params.end())
        params.push_back({name, oneLine});
    else if (std::exchange(found->value, oneLine) == oneLine)
        return;
    m_modified = true;
}

void VLMProfile::SetParam(const QString& name, const char* value)
{
    SetParam(name, QString::fromUtf8(value));
}

void VLMProfile::SetParam(const QString& name, int value)
{
    SetParam(name, QString::number(value));
}

void VLMProfile::SetParam(const QString& name, double value)
{
    SetParam(name, FormatDouble(value));
}

void VLMProfile::SetParam(const QString& name, bool value)
{
    SetParam(name, value ? "1" : "0");
}

void VLMProfile::SetParam(const QString& name, DateTime value)
{
    SetParam(name, TruncateToDay(value) == DayZero ? FormatTime(TimeOfDayOf(value)) : FormatDateTime(value));
}

} // namespace velmora
