// Excel 2007 and later workbooks: a zip archive of XML parts. The workbook part lists the sheets, its relations name
// the part of each; shared strings and cell styles have parts of their own.

#include "common/DateTime.h"
#include "platform/workbook/Workbook.h"
#include "platform/workbook/WorkbookFormats.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>

#include <map>
#include <optional>

namespace velmora {
namespace {

class Archive
{
public:
    explicit Archive(const QString& path)
        : m_file(OpenGsfFile(path))
    {
        GError* error = nullptr;
        m_zip.reset(gsf_infile_zip_new(m_file.get(), &error));
        g_clear_error(&error);
        if (!m_zip)
            throw DamagedWorkbook();
    }

    /// The member at a path such as "xl/workbook.xml"; nothing when there is none.
    std::optional<QByteArray> Member(const QString& path) const
    {
        std::vector<QByteArray> names;
        for (const QString& name : path.split(u'/', Qt::SkipEmptyParts))
            names.push_back(name.toUtf8());
        std::vector<const char*> pointers;
        pointers.reserve(names.size() + 1);
        for (const QByteArray& name : names)
            pointers.push_back(name.constData());
        pointers.push_back(nullptr);
        const GsfInputPtr member(gsf_infile_child_by_aname(m_zip.get(), pointers.data()));
        if (!member)
            return std::nullopt;
        return ReadGsfInput(member.get());
    }

    QByteArray RequiredMember(const QString& path) const
    {
        std::optional<QByteArray> member = Member(path);
        if (!member)
            throw WorkbookFormatError{QStringLiteral("это не книга Excel")};
        return *member;
    }

private:
    GsfInputPtr m_file;
    GsfInfilePtr m_zip;
};

void CheckXml(const QXmlStreamReader& xml)
{
    if (xml.hasError())
        throw DamagedWorkbook();
}

/// The text of the current element and of all the elements inside it, leaving out phonetic hints.
QString ElementText(QXmlStreamReader& xml)
{
    QString text;
    int depth = 1, skipped = 0;
    while (depth > 0 && !xml.atEnd())
    {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
            ++depth;
            if (xml.name() == u"rPh" || skipped)
                ++skipped;
        }
        else if (token == QXmlStreamReader::EndElement)
        {
            --depth;
            if (skipped)
                --skipped;
        }
        else if (token == QXmlStreamReader::Characters && !skipped)
            text += xml.text();
    }
    CheckXml(xml);
    return text;
}

std::vector<QString> ReadSharedStrings(const QByteArray& part)
{
    std::vector<QString> strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings.push_back(ElementText(xml));
    CheckXml(xml);
    return strings;
}

struct Styles
{
    std::map<int, QString> formats;
    std::vector<int> cellFormats;

    bool IsDate(int style) const
    {
        if (style < 0 || size_t(style) >= cellFormats.size())
            return false;
        const int id = cellFormats[size_t(style)];
        const auto code = formats.find(id);
        return IsDateFormat(id, code == formats.end() ? QString() : code->second);
    }
};

Styles ReadStyles(const QByteArray& part)
{
    Styles styles;
    QXmlStreamReader xml(part);
    bool inCellFormats = false;
    while (!xml.atEnd())
    {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement)
        {
            const auto attributes = xml.attributes();
            if (xml.name() == u"numFmt")
                styles.formats[attributes.value(QLatin1String("numFmtId")).toInt()] =
                    attributes.value(QLatin1String("formatCode")).toString();
            else if (xml.name() == u"cellXfs")
                inCellFormats = true;
            else if (inCellFormats && xml.name() == u"xf")
                styles.cellFormats.push_back(attributes.value(QLatin1String("numFmtId")).toInt());
        }
        else if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            inCellFormats = false;
    }
    CheckXml(xml);
    return styles;
}

// The size of a sheet since Excel 2007.
constexpr int LastRow = 1'048'576;
constexpr int LastColumn = 16'384;

bool IsAsciiDigit(QChar character)
{
    return character >= u'0' && character <= u'9';
}

bool IsAsciiCapital(QChar character)
{
    return character >= u'A' && character <= u'Z';
}

/// "12": row 12. Nothing unless the text is ASCII digits for a row of the sheet.
std::optional<int> ParseRowNumber(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    int row = 0;
    for (const QChar character : text)
    {
        if (!IsAsciiDigit(character))
            return std::nullopt;
        row = row * 10 + (character.unicode() - u'0');
        if (row > LastRow)
            return std::nullopt;
    }
    return row == 0 ? std::nullopt : std::optional(row);
}

/// "BC12": row 12, column 55. False unless the reference is capitals and then digits for a cell of the sheet.
bool ParseReference(QStringView reference, int& row, int& column)
{
    int letters = 0;
    qsizetype i = 0;
    for (; i < reference.size() && IsAsciiCapital(reference[i]); ++i)
    {
        letters = letters * 26 + (reference[i].unicode() - u'A' + 1);
        if (letters > LastColumn)
            return false;
    }
    const std::optional<int> digits = ParseRowNumber(reference.sliced(i));
    if (letters == 0 || !digits)
        return false;
    row = *digits;
    column = letters;
    return true;
}

double ParseNumber(QStringView text)
{
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    if (!ok)
        throw DamagedWorkbook();
    return value;
}

void ReadSheet(const QByteArray& part, const std::vector<QString>& strings, const Styles& styles, bool from1904,
               WorkbookSheet& sheet)
{
    QXmlStreamReader xml(part);
    int row = 0, column = 0;
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"row")
        {
            // A row without its number follows the one before; `row` never passes the last row.
            std::optional<int> number;
            if (attributes.hasAttribute(QLatin1String("r")))
                number = ParseRowNumber(attributes.value(QLatin1String("r")));
            else if (row < LastRow)
                number = row + 1;
            if (!number)
                throw DamagedWorkbook();
            row = *number;
            column = 0;
            continue;
        }
        if (xml.name() != u"c")
            continue;

        if (attributes.hasAttribute(QLatin1String("r")))
        {
            if (!ParseReference(attributes.value(QLatin1String("r")), row, column))
                throw DamagedWorkbook();
        }
        else if (row == 0 || column == LastColumn)
            throw DamagedWorkbook();
        else
            ++column;
        const QString type = attributes.value(QLatin1String("t")).toString();
        const int style = attributes.value(QLatin1String("s")).toInt();

        // <v> holds the value, or a formula's value as last calculated; <is> an inline text.
        std::optional<QString> value;
        while (xml.readNextStartElement())
        {
            if (xml.name() == u"v" || xml.name() == u"is")
                value = ElementText(xml);
            else
                xml.skipCurrentElement();
        }
        CheckXml(xml);
        if (!value)
            continue;

        WorkbookCell cell;
        if (type == u"s")
        {
            bool ok = false;
            const qsizetype index = value->toLongLong(&ok);
            if (!ok || index < 0 || size_t(index) >= strings.size())
                throw DamagedWorkbook();
            cell = {.type = WorkbookCell::Type::Text, .text = strings[size_t(index)]};
        }
        else if (type == u"str" || type == u"inlineStr")
            cell = {.type = WorkbookCell::Type::Text, .text = *value};
        else if (type == u"b")
            cell = {.type = WorkbookCell::Type::Boolean, .number = ParseNumber(*value) != 0 ? 1.0 : 0.0};
        else if (type == u"e")
            cell = {.type = WorkbookCell::Type::Error, .text = *value};
        else if (type == u"d")
        {
            const std::optional<DateTime> date = ParseDateTime(QString(*value).replace(u'T', u' '));
            if (!date)
                throw DamagedWorkbook();
            cell = {.type = WorkbookCell::Type::Date, .number = ToDayCount(*date)};
        }
        else if (!value->isEmpty())
        {
            cell = {.type = WorkbookCell::Type::Number, .number = ParseNumber(*value)};
            if (styles.IsDate(style))
            {
                cell.type = WorkbookCell::Type::Date;
                if (from1904)
                    cell.number += DaysBefore1904System;
            }
        }
        sheet.SetCell(row, column, std::move(cell));
    }
    CheckXml(xml);
}

/// Where each relation of a part points, as a path inside the archive.
std::map<QString, QString> ReadRelations(const std::optional<QByteArray>& part, const QString& folder)
{
    std::map<QString, QString> targets;
    if (!part)
        return targets;
    QXmlStreamReader xml(*part);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship")
        {
            const QString target = xml.attributes().value(QLatin1String("Target")).toString();
            targets[xml.attributes().value(QLatin1String("Id")).toString()] =
                target.startsWith(u'/') ? target.mid(1) : folder + target;
        }
    CheckXml(xml);
    return targets;
}

QString RelationOfType(const std::optional<QByteArray>& part, QStringView typeEnd)
{
    if (!part)
        return {};
    QXmlStreamReader xml(*part);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"Relationship" &&
            xml.attributes().value(QLatin1String("Type")).endsWith(typeEnd))
            return xml.attributes().value(QLatin1String("Id")).toString();
    return {};
}

} // namespace

void ReadXlsxWorkbook(const QString& path, Workbook& workbook)
{
    const Archive archive(path);
    const QByteArray workbookPart = archive.RequiredMember(QStringLiteral("xl/workbook.xml"));
    const std::optional<QByteArray> relationPart = archive.Member(QStringLiteral("xl/_rels/workbook.xml.rels"));
    const std::map<QString, QString> relations = ReadRelations(relationPart, QStringLiteral("xl/"));
    const auto target = [&](const QString& id, const QString& fallback) {
        const auto found = relations.find(id);
        return found == relations.end() ? fallback : found->second;
    };

    std::vector<QString> strings;
    if (const auto part = archive.Member(
            target(RelationOfType(relationPart, u"/sharedStrings"), QStringLiteral("xl/sharedStrings.xml"))))
        strings = ReadSharedStrings(*part);
    Styles styles;
    if (const auto part =
            archive.Member(target(RelationOfType(relationPart, u"/styles"), QStringLiteral("xl/styles.xml"))))
        styles = ReadStyles(*part);

    bool from1904 = false;
    std::vector<std::pair<QString, QString>> sheets;
    QXmlStreamReader xml(workbookPart);
    while (!xml.atEnd())
    {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"workbookPr")
            from1904 = attributes.value(QLatin1String("date1904")) == u"1" ||
                       attributes.value(QLatin1String("date1904")) == u"true";
        else if (xml.name() == u"sheet")
        {
            QString id;
            for (const auto& attribute : attributes)
                if (attribute.name() == u"id")
                    id = attribute.value().toString();
            sheets.emplace_back(attributes.value(QLatin1String("name")).toString(), target(id, QString()));
        }
    }
    CheckXml(xml);

    for (const auto& [name, part] : sheets)
    {
        WorkbookSheet& sheet = workbook.AddSheet(name);
        // A chart sheet has no cells.
        if (!part.contains(u"worksheets/"))
            continue;
        ReadSheet(archive.RequiredMember(part), strings, styles, from1904, sheet);
    }
}

} // namespace velmora
