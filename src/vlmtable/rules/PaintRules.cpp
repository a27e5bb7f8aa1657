#include "vlmtable/rules/PaintRules.h"

#include "common/Exception.h"
#include "common/Files.h"
#include "vlmtable/data/GridDataSource.h"
#include "vlmtable/files/Archive.h"

#include <algorithm>

namespace velmora::grid {
namespace {

enum class ValueTag : quint16
{
    Empty = 0,
    Integer = 3,
    Real = 5,
    Text = 8,
};

CGridPaintRule::Value ReadValue(ArchiveReader& archive)
{
    switch (archive.Read<ValueTag>())
    {
    case ValueTag::Integer:
        return archive.Read<qint32>();
    case ValueTag::Real:
        return archive.Read<double>();
    case ValueTag::Text:
        return archive.ReadText();
    default:
        return {};
    }
}

void WriteValue(ArchiveWriter& archive, const CGridPaintRule::Value& value)
{
    if (const auto* integer = std::get_if<qint32>(&value))
    {
        archive.Write(ValueTag::Integer);
        archive.Write(*integer);
    }
    else if (const auto* real = std::get_if<double>(&value))
    {
        archive.Write(ValueTag::Real);
        archive.Write(*real);
    }
    else if (const auto* text = std::get_if<QString>(&value))
    {
        archive.Write(ValueTag::Text);
        archive.WriteText(*text);
    }
    else
        archive.Write(ValueTag::Empty);
}

CGridPaintRule ReadRule(ArchiveReader& archive)
{
    CGridPaintRule rule;
    rule.fieldName = archive.ReadText();
    rule.displayName = archive.ReadText();
    rule.useBackColor = archive.Read<quint32>() != 0;
    rule.useTextColor = archive.Read<quint32>() != 0;
    rule.textColor = archive.Read<RuleColor>();
    rule.backColor = archive.Read<RuleColor>();
    rule.wholeRow = archive.Read<quint32>() != 0;
    rule.valueText = archive.ReadText();
    rule.condition = archive.ReadText();
    rule.order = archive.Read<qint32>();
    rule.value = ReadValue(archive);
    return rule;
}

void WriteRule(ArchiveWriter& archive, const CGridPaintRule& rule)
{
    archive.WriteText(rule.fieldName);
    archive.WriteText(rule.displayName);
    archive.Write<quint32>(rule.useBackColor);
    archive.Write<quint32>(rule.useTextColor);
    archive.Write(rule.textColor);
    archive.Write(rule.backColor);
    archive.Write<quint32>(rule.wholeRow);
    archive.WriteText(rule.valueText);
    archive.WriteText(rule.condition);
    archive.Write<qint32>(rule.order);
    WriteValue(archive, rule.value);
}

} // namespace

PaintRules PaintRules::Load(const QString& path)
{
    try
    {
        ArchiveReader archive(ReadWholeFile(path));
        PaintRules rules;
        for (auto left = archive.Read<quint32>(); left > 0; --left)
            rules.m_rules.push_back(ReadRule(archive));
        std::ranges::stable_sort(rules.m_rules, {}, &CGridPaintRule::order);
        return rules;
    }
    catch (const VLMCommonException&)
    {
        return {};
    }
}

void PaintRules::Save(const QString& path) const
{
    ArchiveWriter archive;
    archive.Write<quint32>(m_rules.size());
    for (const CGridPaintRule& rule : m_rules)
        WriteRule(archive, rule);
    ReplaceFile(path, archive.Bytes());
}

void PaintRules::Add(CGridPaintRule rule)
{
    if (std::ranges::count(m_rules, rule.Description(), &CGridPaintRule::Description) > 0)
        return;
    rule.order = (m_rules.empty() ? 0 : m_rules.back().order) + 1;
    m_rules.push_back(std::move(rule));
    m_fieldColumns = {};
}

void PaintRules::Swap(int first, int second)
{
    std::swap(m_rules[first].order, m_rules[second].order);
    std::swap(m_rules[first], m_rules[second]);
    m_fieldColumns = {};
}

void PaintRules::Replace(int index, CGridPaintRule rule)
{
    m_rules[index] = std::move(rule);
    m_fieldColumns = {};
}

void PaintRules::Remove(int index)
{
    m_rules.erase(m_rules.begin() + index);
    m_fieldColumns = {};
}

const std::vector<std::optional<int>>& PaintRules::ColumnsIn(const CGridDataSource& source) const
{
    if (m_fieldColumns.source != &source || m_fieldColumns.generation != source.FieldsGeneration())
    {
        m_fieldColumns = {.source = &source, .generation = source.FieldsGeneration(), .columns = {}};
        for (const CGridPaintRule& rule : m_rules)
            m_fieldColumns.columns.push_back(source.FindField(rule.fieldName));
    }
    return m_fieldColumns.columns;
}

CellColors PaintRules::ColorsOf(const CGridDataSource& source, int row, int column) const
{
    CellColors colors;
    const std::vector<std::optional<int>>& columns = ColumnsIn(source);
    for (std::size_t index = 0; index < m_rules.size(); ++index)
    {
        const CGridPaintRule& rule = m_rules[index];
        const std::optional<int> tested = columns[index];
        if (!tested || (!rule.wholeRow && *tested != column) || !rule.Matches(source.GetValue(row, *tested)))
            continue;
        if (rule.useTextColor)
            colors.text = rule.textColor;
        if (rule.useBackColor)
            colors.back = rule.backColor;
    }
    return colors;
}

} // namespace velmora::grid
