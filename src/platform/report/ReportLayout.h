#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>
#include <vector>

namespace velmora::report {

/// How a value is written.
enum class Format
{
    Text,
    Integer,
    /// "1 234,50"
    Money,
    /// "01:02:05"; the hours are not limited.
    Duration,
    /// "26.12.2026"
    Date,
    /// "09:05:00"
    Time,
    /// "26.12.2026 09:05:00"
    DateTime,
    /// "Декабрь 2026"
    Month,
    /// "декабрь 2026 г.", within a sentence: "Счет за декабрь 2026 г."
    MonthInText,
};

enum class Align
{
    Left,
    Center,
    Right,
};

/// The three forms of a noun that a number agrees with, as Russian has them: "звонок" after 1, 21 or 101, "звонка"
/// after 2 to 4, 22 or a fraction, "звонков" after 0, 5 to 20, 25 or 111.
struct NounForms
{
    QString one;
    QString few;
    QString many;
};

/// A text with fields in braces: "{Name}", "{Name:format}", "{Name|text when empty}", "{?@Parameter}", "{page}",
/// "{pages}", "{printed}", "{count}" and "{sum:Name}" or "{sum:Name:format}". A number may name a noun to agree
/// with it: "{count:звонок/звонка/звонков}", "{sum:CallCount:звонок/звонка/звонков}".
struct TextTemplate
{
    struct Segment
    {
        enum class Kind
        {
            Literal,
            Field,
            Parameter,
            Page,
            Pages,
            Printed,
            Count,
            Sum,
        };
        Kind kind = Kind::Literal;
        /// The literal text, or the name of the field or parameter.
        QString text;
        /// Only for fields and sums: none takes that of the column of the field, or else plain text.
        std::optional<Format> format;
        /// What a field that is empty shows.
        QString fallback;
        /// Only for numbers: the noun written after the number, in the form that agrees with it.
        std::optional<NounForms> noun;
    };

    std::vector<Segment> segments;
    /// Where it is written, for errors about the data.
    int line = 0;

    bool IsEmpty() const { return segments.empty(); }
};

struct TextItem
{
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    /// In points; 0 for the layout's own size.
    double size = 0;
    TextTemplate text;
};

/// A line of a band: texts that share one place, each aligned on its own; or a rule; or an empty space.
struct BandLine
{
    enum class Kind
    {
        Text,
        Rule,
        Space,
    };
    Kind kind = Kind::Text;
    std::vector<TextItem> items;
    /// Of a space.
    double heightMm = 0;
};
using Band = std::vector<BandLine>;

struct Column
{
    QString field;
    QString caption;
    Format format = Format::Text;
    /// 0 shares out the width that the others leave.
    double widthMm = 0;
    Align align = Align::Left;
    /// Whether groups and the whole report sum it up.
    bool sum = false;
    /// Of money: the fields of money columns to its left whose figures, as printed, make its own ("= Cost + Vat"), so
    /// that a row cross-foots.
    std::vector<QString> addends;
    /// Of money: the money column to its left of which it is the tax ("vat Cost"), at the rate of the row's own
    /// amounts and reckoned from that column's figure as printed, as a tax document needs.
    QString taxOf;
    /// Where it is defined, for errors about the data.
    int line = 0;
};

/// Calls with the same value of `field` in a row, with a header before them and sums after them.
struct Group
{
    QString field;
    /// Each group begins a page.
    bool newPage = false;
    Band header;
    /// The text before the sums of the group; without it the group has no row of sums.
    std::optional<TextTemplate> sumsLabel;
    /// Whether a group of one row has its row of sums too, as a document that is a group does; else that one row
    /// says it all.
    bool sumsOfOneRow = false;
    Band footer;
    int line = 0;
};

/// A report's layout, read from a ".rpt" file; docs/reports.md describes the file.
struct ReportLayout
{
    QString fileName;
    QString name;
    QPageSize::PageSizeId pageSize = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{15, 12, 12, 12};
    QString fontFamily = "Liberation Sans";
    double fontSize = 9;
    /// On every page, above the headings of the columns.
    Band pageHeader;
    /// On the first page, under the page header.
    Band title;
    std::vector<Column> columns;
    /// From the outermost in.
    std::vector<Group> groups;
    /// The text before the sums of the whole report; without it there is no such row.
    std::optional<TextTemplate> totalLabel;
    /// After everything.
    Band summary;
    /// At the foot of every page.
    Band pageFooter;
    /// The headings of the columns stand under each header of the outermost group, not at the top of each page.
    bool headingsUnderGroup = false;
    /// In place of the rows when there are none.
    TextTemplate emptyText{.segments = {{.text = "Нет данных"}}};
};

/// Reads a layout; a file that is missing or can't be read throws VLMCommonException with its name and line.
ReportLayout LoadLayout(const QString& path);
/// The same for a text; `fileName` is for the messages.
ReportLayout ParseLayout(const QString& text, const QString& fileName);

} // namespace velmora::report
