#include "platform/report/ReportData.h"

#include "common/Exception.h"
#include "common/Format.h"
#include "common/db/DbRecordset.h"
#include "platform/report/ValueFormat.h"

namespace velmora::report {

namespace {

/// Calls `visit` on each text template of `band`.
template <typename Visit>
void ForEachTemplate(const Band& band, Visit&& visit)
{
    for (const BandLine& line : band)
    {
        for (const TextItem& item : line.items)
            visit(item.text);
    }
}

/// Calls `visit` on each text template of a group: its header, the label of its sums, its footer.
template <typename Visit>
void ForEachTemplate(const Group& group, Visit&& visit)
{
    ForEachTemplate(group.header, visit);
    if (group.sumsLabel)
        visit(*group.sumsLabel);
    ForEachTemplate(group.footer, visit);
}

/// Calls `visit` on each text template that lies outside the groups: the page and report bands, the total's label.
template <typename Visit>
void ForEachOuterTemplate(const ReportLayout& layout, Visit&& visit)
{
    for (const Band* band : {&layout.pageHeader, &layout.title, &layout.summary, &layout.pageFooter})
        ForEachTemplate(*band, visit);
    if (layout.totalLabel)
        visit(*layout.totalLabel);
}

/// Every field that the layout names, with the first line that names it.
std::vector<std::pair<QString, int>> NamedFields(const ReportLayout& layout)
{
    std::vector<std::pair<QString, int>> fields;
    const auto addTemplate = [&](const TextTemplate& text) {
        for (const TextTemplate::Segment& segment : text.segments)
        {
            if (segment.kind == TextTemplate::Segment::Kind::Field || segment.kind == TextTemplate::Segment::Kind::Sum)
                fields.emplace_back(segment.text, text.line);
        }
    };

    for (const Column& column : layout.columns)
        fields.emplace_back(column.field, column.line);
    for (const Group& group : layout.groups)
    {
        fields.emplace_back(group.field, group.line);
        ForEachTemplate(group, addTemplate);
    }
    ForEachOuterTemplate(layout, addTemplate);
    return fields;
}

std::vector<QString> SummedNames(const ReportLayout& layout)
{
    std::vector<QString> names;
    const auto addTemplate = [&](const TextTemplate& text) {
        for (const TextTemplate::Segment& segment : text.segments)
        {
            if (segment.kind == TextTemplate::Segment::Kind::Sum)
                names.push_back(segment.text);
        }
    };

    for (const Column& column : layout.columns)
    {
        if (column.sum)
            names.push_back(column.field);
    }
    for (const Group& group : layout.groups)
        ForEachTemplate(group, addTemplate);
    ForEachOuterTemplate(layout, addTemplate);
    return names;
}

} // namespace

int CompareValues(const DbValue& left, const DbValue& right)
{
    const std::optional<double> a = left.IsNull() || left.As<QString>() ? std::nullopt : ToNumber(left);
    const std::optional<double> b = right.IsNull() || right.As<QString>() ? std::nullopt : ToNumber(right);
    if (a && b)
        return *a < *b ? -1 : *a > *b ? 1 : 0;
    const auto* textA = left.As<QString>();
    const auto* textB = right.As<QString>();
    if (textA && textB)
    {
        const int order = textA->compare(*textB, Qt::CaseInsensitive);
        return order != 0 ? order : textA->compare(*textB);
    }
    if (left.Get().index() != right.Get().index())
        return left.Get().index() < right.Get().index() ? -1 : 1;
    if (const auto* timeA = left.As<DateTime>())
        return *timeA < *right.As<DateTime>() ? -1 : *timeA > *right.As<DateTime>() ? 1 : 0;
    if (const auto* timeA = left.As<TimeOfDay>())
        return *timeA < *right.As<TimeOfDay>() ? -1 : *timeA > *right.As<TimeOfDay>() ? 1 : 0;
    return 0;
}

ReportData::ReportData(const ReportLayout& layout, DbRecordset& rows)
{
    BindFields(layout, rows);
    m_whole.sums.assign(m_summedFields.size(), 0.0);
    m_whole.kopecks.assign(m_summedFields.size(), 0);

    std::vector<DbValue> row;
    for (; !rows.IsEOF(); rows.MoveNext())
    {
        row.clear();
        for (const int column : m_sourceColumns)
            row.push_back(rows.GetValue(column));
        MakeFigures(row);
        for (DbValue& value : row)
            m_cells.push_back(std::move(value));
        m_order.push_back(m_rowCount++);
    }
    // Like a report on paper, a group holds all its rows, whatever order the statement gave them in.
    if (!m_groupFields.empty())
    {
        std::ranges::stable_sort(m_order, [this](int left, int right) {
            for (const int field : m_groupFields)
            {
                const DbValue& a = m_cells[Offset(left) + static_cast<std::size_t>(field)];
                const DbValue& b = m_cells[Offset(right) + static_cast<std::size_t>(field)];
                if (const int order = CompareValues(a, b); order != 0)
                    return order < 0;
            }
            return false;
        });
    }
    for (int row = 0; row < m_rowCount; ++row)
        AddRow(row);
    CloseRuns(0);
    m_whole.endRow = m_rowCount;
    for (GroupRun& run : m_runs)
        CloseSums(run);
    CloseSums(m_whole);

    if (m_rowCount == 0)
        m_blocks.push_back({Block::Kind::Empty});
    if (layout.totalLabel)
        m_blocks.push_back({Block::Kind::Total});
    if (!layout.summary.empty())
        m_blocks.push_back({Block::Kind::Summary});
}

void ReportData::BindFields(const ReportLayout& layout, const DbRecordset& rows)
{
    for (const auto& [name, line] : NamedFields(layout))
    {
        const QString key = name.toLower();
        if (m_fieldIndex.contains(key))
            continue;
        if (!rows.HasField(name))
            throw VLMCommonException(QString("Ошибка в макете отчета %1, строка %2: в данных отчета нет поля %3.")
                                         .arg(layout.fileName)
                                         .arg(line)
                                         .arg(name));
        m_fieldIndex.insert(key, static_cast<int>(m_sourceColumns.size()));
        m_sourceColumns.push_back(rows.GetFieldIndex(name));
        m_formats.push_back(Format::Text);
    }
    for (const Column& column : layout.columns)
    {
        Format& format = m_formats[FieldIndex(column.field)];
        if (format == Format::Text)
            format = column.format;
    }
    for (const QString& name : SummedNames(layout))
    {
        const int field = FieldIndex(name);
        if (!m_sumIndex.contains(field))
        {
            m_sumIndex.insert(field, static_cast<int>(m_summedFields.size()));
            m_summedFields.push_back(field);
        }
    }
    for (const Group& group : layout.groups)
        m_groupFields.push_back(FieldIndex(group.field));

    for (int field = 0; field < static_cast<int>(m_formats.size()); ++field)
    {
        if (m_formats[field] == Format::Money)
            m_moneyFields.push_back(field);
    }
    for (const Column& column : layout.columns)
    {
        if (column.addends.empty() && column.taxOf.isEmpty())
            continue;
        DerivedFigure derived{.field = FieldIndex(column.field)};
        for (const QString& addend : column.addends)
            derived.addends.push_back(FieldIndex(addend));
        if (!column.taxOf.isEmpty())
            derived.taxOf = FieldIndex(column.taxOf);
        m_derived.push_back(std::move(derived));
    }
}

void ReportData::MakeFigures(std::vector<DbValue>& row) const
{
    if (m_moneyFields.empty())
        return;
    // In kopecks, so that figures add up exactly; the amounts as they came, for a rate of tax.
    std::vector<std::optional<qint64>> kopecks(row.size());
    std::vector<std::optional<double>> amounts(row.size());
    for (const int field : m_moneyFields)
    {
        amounts[field] = ToNumber(row[field]);
        if (amounts[field])
            kopecks[field] = ToKopecks(*amounts[field]);
        // Beyond any figure of kopecks, it is shown as nothing, and adds nothing.
        if (amounts[field] && !kopecks[field])
        {
            amounts[field] = std::nullopt;
            row[field] = DbValue();
        }
    }
    for (const DerivedFigure& derived : m_derived)
    {
        std::optional<qint64>& figure = kopecks[derived.field];
        if (!derived.addends.empty())
        {
            std::optional<qint64> sum;
            for (const int addend : derived.addends)
            {
                if (kopecks[addend])
                    sum = sum.value_or(0) + *kopecks[addend];
            }
            figure = sum ? sum : figure;
        }
        const std::optional<double>& base = amounts[derived.taxOf < 0 ? derived.field : derived.taxOf];
        const std::optional<double>& tax = amounts[derived.field];
        if (derived.taxOf >= 0 && base && tax && *base != 0)
            figure = ToKopecks(static_cast<double>(*kopecks[derived.taxOf]) * (*tax / *base) / 100);
    }
    for (const int field : m_moneyFields)
    {
        if (kopecks[field])
            row[field] = DbValue(static_cast<double>(*kopecks[field]) / 100);
    }
}

void ReportData::CloseSums(GroupRun& run) const
{
    for (std::size_t i = 0; i < m_summedFields.size(); ++i)
    {
        if (m_formats[m_summedFields[i]] == Format::Money)
            run.sums[i] = static_cast<double>(run.kopecks[i]) / 100;
    }
}

const DbValue& ReportData::Cell(int row, int field) const
{
    return m_cells[Offset(m_order[static_cast<std::size_t>(row)]) + static_cast<std::size_t>(field)];
}

std::size_t ReportData::Offset(int sourceRow) const
{
    return static_cast<std::size_t>(sourceRow) * m_sourceColumns.size();
}

void ReportData::AddRow(int row)
{
    int changed = static_cast<int>(m_open.size());
    for (int level = 0; level < static_cast<int>(m_open.size()); ++level)
    {
        if (CompareValues(Cell(row, m_groupFields[level]), Cell(row - 1, m_groupFields[level])) != 0)
        {
            changed = level;
            break;
        }
    }
    CloseRuns(changed);
    for (int level = static_cast<int>(m_open.size()); level < static_cast<int>(m_groupFields.size()); ++level)
    {
        m_open.push_back(static_cast<int>(m_runs.size()));
        m_blocks.push_back({Block::Kind::GroupHeader, static_cast<int>(m_runs.size())});
        m_runs.push_back({level, row, row, std::vector<double>(m_summedFields.size(), 0.0),
                          std::vector<qint64>(m_summedFields.size(), 0)});
    }

    m_blocks.push_back({Block::Kind::Row, row});
    for (const int run : m_open)
    {
        m_runs[run].endRow = row + 1;
        AddToSums(m_runs[run], row);
    }
    AddToSums(m_whole, row);
}

void ReportData::CloseRuns(int fromLevel)
{
    while (static_cast<int>(m_open.size()) > fromLevel)
    {
        m_blocks.push_back({Block::Kind::GroupFooter, m_open.back()});
        m_open.pop_back();
    }
}

void ReportData::AddToSums(GroupRun& run, int row)
{
    for (std::size_t i = 0; i < m_summedFields.size(); ++i)
    {
        const DbValue& value = Cell(row, m_summedFields[i]);
        if (m_formats[m_summedFields[i]] == Format::Money)
        {
            // A figure of money is already rounded to kopecks.
            if (const std::optional<double> figure = ToNumber(value))
                run.kopecks[i] += ToKopecks(*figure).value_or(0);
        }
        else if (const auto* number = value.As<qint64>())
            run.sums[i] += static_cast<double>(*number);
        else if (const auto* real = value.As<double>())
            run.sums[i] += *real;
        else if (const auto* text = value.As<QString>())
            run.sums[i] += text->toDouble();
    }
}

} // namespace velmora::report
