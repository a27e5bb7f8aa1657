#pragma once

#include "platform/report/ReportData.h"

#include <QFont>
#include <QHash>
#include <QRectF>

class QPainter;

namespace velmora::report {

/// A group as the viewer's tree lists it.
struct GroupMark
{
    int level = 0;
    QString text;
    /// 0-based.
    int page = 0;
    /// Where its header begins on that page, in units from the paper's top.
    double top = 0;
};

/// Lays a report out on pages, and paints one page at a time.
///
/// Lengths are in units of 1/720 inch on the paper; a painter must be scaled to them (see `PaintPage`).
class ReportPages
{
public:
    static constexpr double UnitsPerInch = 720;

    ReportPages(const ReportLayout& layout, const ReportData& data, const QHash<QString, QString>& parameters,
                QString printed);
    /// The pages that `laidOut` has found, over copies of what it was made with, so that another thread may paint them
    /// while `laidOut` goes on being painted here: nothing is shared that painting changes.
    ReportPages(const ReportPages& laidOut, const ReportLayout& layout, const ReportData& data,
                const QHash<QString, QString>& parameters);

    int PageCount() const { return static_cast<int>(m_pages.size()); }
    /// The paper, in units.
    QSizeF PaperSize() const { return m_paper.size(); }
    std::vector<GroupMark> Groups() const;

    /// Paints the page onto a painter whose units are those of the paper, starting at its top left corner.
    void PaintPage(QPainter& painter, int page) const;

private:
    struct Page
    {
        std::size_t firstBlock = 0;
        std::size_t endBlock = 0;
        /// Runs whose headers are repeated at its top, outermost first.
        std::vector<int> continued;
    };

    struct Context
    {
        /// The row whose fields are shown; -1 for none.
        int row = -1;
        const GroupRun* run = nullptr;
        int page = 0;
    };

    void Measure();
    void Paginate();
    double BlockHeight(const Block& block) const;
    double BandHeight(const Band& band, const Context& context) const;
    double RowHeight(int row) const;
    double SumsHeight(const TextTemplate& label, const Context& context) const;
    /// Whether the run ends with the row of the group's sums: not when they would only repeat its one row, the
    /// report's total when it holds every row, or the sums of the group around it when it holds all of that group's
    /// rows, unless the group always has them.
    bool HasSums(const Group& group, const GroupRun& run) const;
    /// The run of the group around it; none for the outermost.
    const GroupRun* Enclosing(const GroupRun& run) const;
    double LabelWidth() const;

    QString Evaluate(const TextTemplate& text, const Context& context) const;
    QString CellText(int row, std::size_t column) const;
    QFont ItemFont(const TextItem& item) const;
    int LineCount(const QFont& font, const QString& text, double width) const;

    double PaintBand(QPainter& painter, const Band& band, const Context& context, double y,
                     const QString& suffix = {}) const;
    double PaintText(QPainter& painter, const QFont& font, const QString& text, const QRectF& box, Align align) const;
    double PaintHeadings(QPainter& painter, double y) const;
    double PaintRow(QPainter& painter, int row, double y) const;
    double PaintSums(QPainter& painter, const TextTemplate& label, const Context& context, double y,
                     bool isTotal) const;
    double PaintBlock(QPainter& painter, const Block& block, int page, double y) const;
    Context ContextOf(const Block& block, int page) const;

    const ReportLayout& m_layout;
    const ReportData& m_data;
    const QHash<QString, QString>& m_parameters;
    const QString m_printed;

    QFont m_font;
    QFont m_boldFont;
    double m_lineHeight = 0;
    double m_padding = 0;
    QRectF m_paper;
    QRectF m_content;
    /// Left edges and widths of the columns.
    std::vector<std::pair<double, double>> m_columns;
    std::vector<int> m_columnFields;
    double m_headingsHeight = 0;
    /// Whether the headings stand at the top of each page; else under each header of the outermost group.
    bool m_headingsOnTop = true;
    double m_pageHeaderHeight = 0;
    double m_pageFooterHeight = 0;

    std::vector<float> m_blockHeights;
    std::vector<Page> m_pages;
    struct RunStart
    {
        int page = 0;
        float top = 0;
    };
    /// Where the header of each run stands.
    std::vector<RunStart> m_runStarts;
    mutable QHash<QString, int> m_lineCounts;
};

} // namespace velmora::report
