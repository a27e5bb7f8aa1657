#include "platform/report/ReportPages.h"

#include "platform/report/ValueFormat.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace velmora::report {

namespace {

constexpr double UnitsPerMm = ReportPages::UnitsPerInch / 25.4;
constexpr const char* ContinuedText = " (продолжение)";

double Units(double mm)
{
    return mm * UnitsPerMm;
}

Qt::Alignment AlignmentOf(Align align)
{
    switch (align)
    {
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Right:
        return Qt::AlignRight;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

QStringList Paragraphs(const QString& text)
{
    QString plain = text;
    plain.replace("\r\n", "\n").replace('\r', '\n');
    return plain.split('\n');
}

/// The lines of a paragraph that is wider than `width`, broken between words where it can be.
std::vector<std::pair<qsizetype, qsizetype>> WrapParagraph(const QFont& font, const QString& text, double width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<std::pair<qsizetype, qsizetype>> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
    {
        line.setLineWidth(width);
        lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

} // namespace

ReportPages::ReportPages(const ReportLayout& layout, const ReportData& data, const QHash<QString, QString>& parameters,
                         QString printed)
    : m_layout(layout)
    , m_data(data)
    , m_parameters(parameters)
    , m_printed(std::move(printed))
{
    Measure();
    Paginate();
}

ReportPages::ReportPages(const ReportPages& laidOut, const ReportLayout& layout, const ReportData& data,
                         const QHash<QString, QString>& parameters)
    : m_layout(layout)
    , m_data(data)
    , m_parameters(parameters)
    , m_printed(laidOut.m_printed)
    , m_blockHeights(laidOut.m_blockHeights)
    , m_pages(laidOut.m_pages)
    , m_runStarts(laidOut.m_runStarts)
    , m_lineCounts(laidOut.m_lineCounts)
{
    // Fonts of its own, which only the painting thread uses.
    Measure();
}

void ReportPages::Measure()
{
    m_font = QFont(m_layout.fontFamily);
    m_font.setPixelSize(qRound(m_layout.fontSize * UnitsPerInch / 72));
    // Unhinted glyphs keep their widths at every scale, so what is measured here is what the printer draws.
    m_font.setHintingPreference(QFont::PreferNoHinting);
    m_boldFont = m_font;
    m_boldFont.setBold(true);
    m_lineHeight = QFontMetricsF(m_font).height();
    m_padding = Units(0.6);

    const QPageLayout page(QPageSize(m_layout.pageSize), m_layout.orientation, {});
    const QSizeF paperMm = page.fullRect(QPageLayout::Millimeter).size();
    m_paper = QRectF(0, 0, Units(paperMm.width()), Units(paperMm.height()));
    const QMarginsF& margins = m_layout.marginsMm;
    m_content = m_paper.adjusted(Units(margins.left()), Units(margins.top()), -Units(margins.right()),
                                 -Units(margins.bottom()));

    double fixed = 0;
    int fills = 0;
    for (const Column& column : m_layout.columns)
    {
        fixed += Units(column.widthMm);
        fills += column.widthMm == 0 ? 1 : 0;
    }
    const double fillWidth = fills > 0 ? std::max(0.0, m_content.width() - fixed) / fills : 0;
    double x = m_content.left();
    for (const Column& column : m_layout.columns)
    {
        const double width = column.widthMm == 0 ? fillWidth : Units(column.widthMm);
        m_columns.emplace_back(x, width);
        m_columnFields.push_back(m_data.FieldIndex(column.field));
        x += width;
    }

    m_headingsHeight = 0;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        const int lines = LineCount(m_boldFont, m_layout.columns[i].caption, m_columns[i].second - 2 * m_padding);
        m_headingsHeight = std::max(m_headingsHeight, lines * m_lineHeight + 2 * m_padding);
    }
    m_headingsOnTop = !m_layout.headingsUnderGroup || m_layout.groups.empty();
    const Context first{.row = m_data.RowCount() > 0 ? 0 : -1};
    m_pageHeaderHeight = BandHeight(m_layout.pageHeader, first);
    m_pageFooterHeight = m_layout.pageFooter.empty() ? 0 : BandHeight(m_layout.pageFooter, first) + Units(2);
}

void ReportPages::Paginate()
{
    const std::vector<Block>& blocks = m_data.Blocks();
    m_blockHeights.reserve(blocks.size());
    for (const Block& block : blocks)
        m_blockHeights.push_back(static_cast<float>(BlockHeight(block)));

    const double bottom = m_content.bottom() - m_pageFooterHeight;
    const double headings = m_headingsOnTop ? m_headingsHeight : 0;
    const double firstTop = m_content.top() + m_pageHeaderHeight +
                            BandHeight(m_layout.title, {.row = m_data.RowCount() > 0 ? 0 : -1}) + headings;
    const double otherTop = m_content.top() + m_pageHeaderHeight + headings;

    m_runStarts.assign(m_data.Runs().size(), {});
    std::vector<int> open;
    Page page;
    double y = firstTop;
    bool pageIsEmpty = true;
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        const Block& block = blocks[i];
        const bool isHeader = block.kind == Block::Kind::GroupHeader;
        double need = m_blockHeights[i];
        // A header stays with the first row of its group.
        for (std::size_t next = i + 1; isHeader && next < blocks.size(); ++next)
        {
            need += m_blockHeights[next];
            if (blocks[next].kind != Block::Kind::GroupHeader)
                break;
        }
        const bool breaksPage =
            isHeader && m_layout.groups[static_cast<std::size_t>(m_data.Runs()[block.index].level)].newPage;
        if (!pageIsEmpty && (breaksPage || y + need > bottom))
        {
            page.endBlock = i;
            m_pages.push_back(std::move(page));
            page = {.firstBlock = i};
            y = otherTop;
            for (const int run : open)
            {
                if (!m_layout.groups[static_cast<std::size_t>(m_data.Runs()[run].level)].header.empty())
                {
                    page.continued.push_back(run);
                    y += BlockHeight({Block::Kind::GroupHeader, run});
                }
            }
        }
        if (isHeader)
        {
            open.push_back(block.index);
            m_runStarts[static_cast<std::size_t>(block.index)] = {static_cast<int>(m_pages.size()),
                                                                  static_cast<float>(y)};
        }
        else if (block.kind == Block::Kind::GroupFooter && !open.empty())
            open.pop_back();
        y += m_blockHeights[i];
        pageIsEmpty = false;
    }
    page.endBlock = blocks.size();
    m_pages.push_back(std::move(page));
}

std::vector<GroupMark> ReportPages::Groups() const
{
    std::vector<GroupMark> marks;
    const std::vector<GroupRun>& runs = m_data.Runs();
    marks.reserve(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        const GroupRun& run = runs[i];
        const Group& group = m_layout.groups[static_cast<std::size_t>(run.level)];
        const int field = m_data.FieldIndex(group.field);
        QString text = FormatValue(m_data.Cell(run.firstRow, field), m_data.FormatOf(field));
        marks.push_back(
            {run.level, text.isEmpty() ? QString("(пусто)") : text, m_runStarts[i].page, m_runStarts[i].top});
    }
    return marks;
}

ReportPages::Context ReportPages::ContextOf(const Block& block, int page) const
{
    switch (block.kind)
    {
    case Block::Kind::GroupHeader:
    {
        const GroupRun& run = m_data.Runs()[static_cast<std::size_t>(block.index)];
        return {run.firstRow, &run, page};
    }
    case Block::Kind::GroupFooter:
    {
        const GroupRun& run = m_data.Runs()[static_cast<std::size_t>(block.index)];
        return {run.LastRow(), &run, page};
    }
    case Block::Kind::Row:
        return {block.index, nullptr, page};
    default:
        return {m_data.RowCount() > 0 ? m_data.RowCount() - 1 : -1, &m_data.Whole(), page};
    }
}

double ReportPages::BlockHeight(const Block& block) const
{
    const Context context = ContextOf(block, 0);
    switch (block.kind)
    {
    case Block::Kind::GroupHeader:
    {
        const double headings = !m_headingsOnTop && context.run->level == 0 ? m_headingsHeight : 0;
        return Units(1.5) + headings +
               BandHeight(m_layout.groups[static_cast<std::size_t>(context.run->level)].header, context);
    }
    case Block::Kind::Row:
        return RowHeight(block.index);
    case Block::Kind::GroupFooter:
    {
        const Group& group = m_layout.groups[static_cast<std::size_t>(context.run->level)];
        const double sums = HasSums(group, *context.run) ? SumsHeight(*group.sumsLabel, context) : 0;
        return sums + BandHeight(group.footer, context) + Units(1);
    }
    case Block::Kind::Total:
        return Units(1) + SumsHeight(*m_layout.totalLabel, context);
    case Block::Kind::Summary:
        return Units(3) + BandHeight(m_layout.summary, context);
    case Block::Kind::Empty:
        return LineCount(m_font, Evaluate(m_layout.emptyText, context), m_content.width()) * m_lineHeight +
               2 * m_padding;
    }
    return 0;
}

bool ReportPages::HasSums(const Group& group, const GroupRun& run) const
{
    if (!group.sumsLabel)
        return false;
    if (group.sumsOfOneRow)
        return true;
    if (run.Count() <= 1 || (m_layout.totalLabel && run.Count() == m_data.RowCount()))
        return false;
    const GroupRun* outer = Enclosing(run);
    return !outer || outer->Count() != run.Count() ||
           !HasSums(m_layout.groups[static_cast<std::size_t>(outer->level)], *outer);
}

/// Runs begin in the order of their first rows, each after the one that holds it.
const GroupRun* ReportPages::Enclosing(const GroupRun& run) const
{
    const std::vector<GroupRun>& runs = m_data.Runs();
    for (auto index = &run - runs.data(); run.level > 0 && index-- > 0;)
    {
        if (runs[static_cast<std::size_t>(index)].level < run.level)
            return &runs[static_cast<std::size_t>(index)];
    }
    return nullptr;
}

QFont ReportPages::ItemFont(const TextItem& item) const
{
    QFont font = m_font;
    if (item.size > 0)
        font.setPixelSize(qRound(item.size * UnitsPerInch / 72));
    font.setBold(item.bold);
    font.setItalic(item.italic);
    return font;
}

int ReportPages::LineCount(const QFont& font, const QString& text, double width) const
{
    int count = 0;
    const QFontMetricsF metrics(font);
    for (const QString& paragraph : Paragraphs(text))
        count += metrics.horizontalAdvance(paragraph) <= width
                     ? 1
                     : static_cast<int>(WrapParagraph(font, paragraph, width).size());
    return std::max(count, 1);
}

double ReportPages::BandHeight(const Band& band, const Context& context) const
{
    double height = 0;
    for (const BandLine& line : band)
    {
        switch (line.kind)
        {
        case BandLine::Kind::Rule:
            height += Units(1.5);
            break;
        case BandLine::Kind::Space:
            height += Units(line.heightMm);
            break;
        case BandLine::Kind::Text:
        {
            double tallest = 0;
            for (const TextItem& item : line.items)
            {
                const QFont font = ItemFont(item);
                const int lines = LineCount(font, Evaluate(item.text, context), m_content.width());
                tallest = std::max(tallest, lines * QFontMetricsF(font).height());
            }
            height += tallest;
            break;
        }
        }
    }
    return height;
}

double ReportPages::RowHeight(int row) const
{
    int lines = 1;
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        const QString text = CellText(row, i);
        if (text.isEmpty())
            continue;
        // Names and numbers repeat, so each text of a column is measured once.
        const QString key = QString::number(i) + QChar(0x1f) + text;
        auto found = m_lineCounts.constFind(key);
        if (found == m_lineCounts.constEnd())
            found = m_lineCounts.insert(key, LineCount(m_font, text, m_columns[i].second - 2 * m_padding));
        lines = std::max(lines, *found);
    }
    return lines * m_lineHeight + 2 * m_padding;
}

double ReportPages::LabelWidth() const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        if (m_layout.columns[i].sum)
            return m_columns[i].first - m_content.left();
    }
    return m_content.width();
}

double ReportPages::SumsHeight(const TextTemplate& label, const Context& context) const
{
    const double width = std::max(LabelWidth() - 2 * m_padding, Units(10));
    int lines = LineCount(m_boldFont, Evaluate(label, context), width);
    const GroupRun& run = context.run ? *context.run : m_data.Whole();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        const Column& column = m_layout.columns[i];
        if (column.sum)
        {
            const QString sum =
                FormatNumber(run.sums[static_cast<std::size_t>(m_data.SumIndex(m_columnFields[i]))], column.format);
            lines = std::max(lines, LineCount(m_boldFont, sum, m_columns[i].second - 2 * m_padding));
        }
    }
    return lines * m_lineHeight + 2 * m_padding;
}

QString ReportPages::CellText(int row, std::size_t column) const
{
    return FormatValue(m_data.Cell(row, m_columnFields[column]), m_layout.columns[column].format);
}

QString ReportPages::Evaluate(const TextTemplate& text, const Context& context) const
{
    using Kind = TextTemplate::Segment::Kind;
    const GroupRun& run = context.run ? *context.run : m_data.Whole();
    QString result;
    for (const TextTemplate::Segment& segment : text.segments)
    {
        switch (segment.kind)
        {
        case Kind::Literal:
            result += segment.text;
            break;
        case Kind::Field:
            if (context.row >= 0)
            {
                const int field = m_data.FieldIndex(segment.text);
                const DbValue& cell = m_data.Cell(context.row, field);
                const Format format = segment.format.value_or(m_data.FormatOf(field));
                const std::optional<double> number = segment.noun ? ToNumber(cell) : std::nullopt;
                const QString value = number ? FormatCount(*number, format, *segment.noun) : FormatValue(cell, format);
                result += value.isEmpty() ? segment.fallback : value;
            }
            break;
        case Kind::Parameter:
            result += m_parameters.value(segment.text);
            break;
        case Kind::Page:
            result += QString::number(context.page + 1);
            break;
        case Kind::Pages:
            result += QString::number(PageCount());
            break;
        case Kind::Printed:
            result += m_printed;
            break;
        case Kind::Count:
            result += segment.noun ? FormatCount(run.Count(), Format::Integer, *segment.noun)
                                   : FormatNumber(run.Count(), Format::Integer);
            break;
        case Kind::Sum:
        {
            const int field = m_data.FieldIndex(segment.text);
            const double sum = run.sums[static_cast<std::size_t>(m_data.SumIndex(field))];
            const Format format = segment.format.value_or(m_data.FormatOf(field));
            result += segment.noun ? FormatCount(sum, format, *segment.noun) : FormatNumber(sum, format);
            break;
        }
        }
    }
    return result;
}

void ReportPages::PaintPage(QPainter& painter, int page) const
{
    const Page& range = m_pages.at(static_cast<std::size_t>(page));
    const std::vector<Block>& blocks = m_data.Blocks();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    int firstRow = m_data.RowCount() > 0 ? 0 : -1;
    for (std::size_t i = range.firstBlock; i < range.endBlock; ++i)
    {
        if (blocks[i].kind == Block::Kind::Row)
        {
            firstRow = blocks[i].index;
            break;
        }
    }
    const Context pageContext{firstRow, nullptr, page};
    double y = PaintBand(painter, m_layout.pageHeader, pageContext, m_content.top());
    if (page == 0)
        y = PaintBand(painter, m_layout.title, {m_data.RowCount() > 0 ? 0 : -1, nullptr, page}, y);
    if (m_headingsOnTop)
        y = PaintHeadings(painter, y);
    for (const int run : range.continued)
        y = PaintBlock(painter, {Block::Kind::GroupHeader, run}, -1 - page, y);
    for (std::size_t i = range.firstBlock; i < range.endBlock; ++i)
        y = PaintBlock(painter, blocks[i], page, y);
    if (!m_layout.pageFooter.empty())
        PaintBand(painter, m_layout.pageFooter, pageContext, m_content.bottom() - m_pageFooterHeight + Units(2));
    painter.restore();
}

double ReportPages::PaintBlock(QPainter& painter, const Block& block, int page, double y) const
{
    // A negative page marks a header repeated at the top of page -1 - page.
    const bool isContinued = page < 0;
    const Context context = ContextOf(block, isContinued ? -1 - page : page);
    switch (block.kind)
    {
    case Block::Kind::GroupHeader:
        y = PaintBand(painter, m_layout.groups[static_cast<std::size_t>(context.run->level)].header, context,
                      y + Units(1.5), isContinued ? ContinuedText : "");
        return !m_headingsOnTop && context.run->level == 0 ? PaintHeadings(painter, y) : y;
    case Block::Kind::Row:
        return PaintRow(painter, block.index, y);
    case Block::Kind::GroupFooter:
    {
        const Group& group = m_layout.groups[static_cast<std::size_t>(context.run->level)];
        if (HasSums(group, *context.run))
            y = PaintSums(painter, *group.sumsLabel, context, y, false);
        return PaintBand(painter, group.footer, context, y) + Units(1);
    }
    case Block::Kind::Total:
        return PaintSums(painter, *m_layout.totalLabel, context, y + Units(1), true);
    case Block::Kind::Summary:
        return PaintBand(painter, m_layout.summary, context, y + Units(3));
    case Block::Kind::Empty:
        painter.setPen(Qt::black);
        return PaintText(painter, m_font, Evaluate(m_layout.emptyText, context),
                         QRectF(m_content.left(), y + m_padding, m_content.width(), m_lineHeight), Align::Center) +
               m_padding;
    }
    return y;
}

double ReportPages::PaintBand(QPainter& painter, const Band& band, const Context& context, double y,
                              const QString& suffix) const
{
    for (std::size_t i = 0; i < band.size(); ++i)
    {
        const BandLine& line = band[i];
        switch (line.kind)
        {
        case BandLine::Kind::Rule:
            painter.setPen(QPen(Qt::black, Units(0.25)));
            painter.drawLine(QPointF(m_content.left(), y + Units(0.75)), QPointF(m_content.right(), y + Units(0.75)));
            y += Units(1.5);
            break;
        case BandLine::Kind::Space:
            y += Units(line.heightMm);
            break;
        case BandLine::Kind::Text:
        {
            double bottom = y;
            painter.setPen(Qt::black);
            for (std::size_t j = 0; j < line.items.size(); ++j)
            {
                const TextItem& item = line.items[j];
                QString text = Evaluate(item.text, context);
                if (i + 1 == band.size() && j + 1 == line.items.size())
                    text += suffix;
                bottom = std::max(bottom, PaintText(painter, ItemFont(item), text,
                                                    QRectF(m_content.left(), y, m_content.width(), 0), item.align));
            }
            y = bottom;
            break;
        }
        }
    }
    return y;
}

double ReportPages::PaintText(QPainter& painter, const QFont& font, const QString& text, const QRectF& box,
                              Align align) const
{
    painter.setFont(font);
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    const Qt::Alignment alignment = AlignmentOf(align) | Qt::AlignTop;
    double y = box.top();
    for (const QString& paragraph : Paragraphs(text))
    {
        if (metrics.horizontalAdvance(paragraph) <= box.width())
        {
            painter.drawText(QRectF(box.left(), y, box.width(), lineHeight), alignment | Qt::TextDontClip, paragraph);
            y += lineHeight;
            continue;
        }
        for (const auto& [start, length] : WrapParagraph(font, paragraph, box.width()))
        {
            painter.drawText(QRectF(box.left(), y, box.width(), lineHeight), alignment | Qt::TextDontClip,
                             paragraph.sliced(start, length).trimmed());
            y += lineHeight;
        }
    }
    return y;
}

double ReportPages::PaintHeadings(QPainter& painter, double y) const
{
    const QRectF band(m_content.left(), y, m_columns.back().first + m_columns.back().second - m_content.left(),
                      m_headingsHeight);
    painter.fillRect(band, QColor(232, 232, 232));
    painter.setPen(QPen(Qt::black, Units(0.2)));
    painter.drawRect(band);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        const auto [x, width] = m_columns[i];
        if (i > 0)
        {
            painter.setPen(QPen(Qt::black, Units(0.2)));
            painter.drawLine(QPointF(x, y), QPointF(x, y + m_headingsHeight));
        }
        painter.setPen(Qt::black);
        PaintText(painter, m_boldFont, m_layout.columns[i].caption,
                  QRectF(x + m_padding, y + m_padding, width - 2 * m_padding, 0), Align::Center);
    }
    return y + m_headingsHeight;
}

double ReportPages::PaintRow(QPainter& painter, int row, double y) const
{
    const double height = RowHeight(row);
    painter.setPen(Qt::black);
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        const auto [x, width] = m_columns[i];
        PaintText(painter, m_font, CellText(row, i), QRectF(x + m_padding, y + m_padding, width - 2 * m_padding, 0),
                  m_layout.columns[i].align);
    }
    painter.setPen(QPen(QColor(190, 190, 190), Units(0.1)));
    painter.drawLine(QPointF(m_content.left(), y + height),
                     QPointF(m_columns.back().first + m_columns.back().second, y + height));
    return y + height;
}

double ReportPages::PaintSums(QPainter& painter, const TextTemplate& label, const Context& context, double y,
                              bool isTotal) const
{
    const double height = SumsHeight(label, context);
    const double right = m_columns.back().first + m_columns.back().second;
    painter.setPen(QPen(Qt::black, Units(isTotal ? 0.4 : 0.2)));
    painter.drawLine(QPointF(m_content.left(), y), QPointF(right, y));
    if (isTotal)
        painter.drawLine(QPointF(m_content.left(), y + height), QPointF(right, y + height));

    painter.setPen(Qt::black);
    PaintText(painter, m_boldFont, Evaluate(label, context),
              QRectF(m_content.left() + m_padding, y + m_padding, std::max(LabelWidth() - 2 * m_padding, Units(10)), 0),
              Align::Left);
    const GroupRun& run = context.run ? *context.run : m_data.Whole();
    for (std::size_t i = 0; i < m_columns.size(); ++i)
    {
        const Column& column = m_layout.columns[i];
        if (!column.sum)
            continue;
        const int sum = m_data.SumIndex(m_columnFields[i]);
        const auto [x, width] = m_columns[i];
        PaintText(painter, m_boldFont, FormatNumber(run.sums[static_cast<std::size_t>(sum)], column.format),
                  QRectF(x + m_padding, y + m_padding, width - 2 * m_padding, 0), column.align);
    }
    return y + height;
}

} // namespace velmora::report
