#include "common/Exception.h"
#include "platform/report/ReportLayout.h"

#include <QFile>
#include <QSizeF>
#include <QStringDecoder>

#include <algorithm>
#include <span>

namespace velmora::report {

namespace {

constexpr double MinFillWidthMm = 10;

class LayoutError : public VLMCommonException
{
public:
    LayoutError(const QString& fileName, int line, const QString& message)
        : VLMCommonException(QString("Ошибка в макете отчета %1, строка %2: %3.").arg(fileName).arg(line).arg(message))
    {}
};

/// A word or a quoted text of a line.
struct Token
{
    QString text;
    bool quoted = false;
};

class LineReader
{
public:
    LineReader(const QString& fileName, int line)
        : m_fileName(fileName)
        , m_line(line)
    {}

    [[noreturn]] void Fail(const QString& message) const { throw LayoutError(m_fileName, m_line, message); }
    int Line() const { return m_line; }

    std::vector<Token> Split(QStringView text) const
    {
        std::vector<Token> tokens;
        qsizetype i = 0;
        while (i < text.size())
        {
            if (text[i].isSpace())
            {
                ++i;
                continue;
            }
            if (text[i] == '#')
                break;
            if (text[i] == '"')
            {
                Token token{.quoted = true};
                for (++i;; ++i)
                {
                    if (i >= text.size())
                        Fail("текст в кавычках не закрыт");
                    if (text[i] == '"')
                    {
                        if (i + 1 < text.size() && text[i + 1] == '"')
                        {
                            token.text += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    token.text += text[i];
                }
                tokens.push_back(std::move(token));
                continue;
            }
            const qsizetype start = i;
            while (i < text.size() && !text[i].isSpace() && text[i] != '"')
                ++i;
            tokens.push_back({text.sliced(start, i - start).toString()});
        }
        return tokens;
    }

    double Number(const Token& token, const char* what) const
    {
        bool ok = false;
        const double value = token.text.toDouble(&ok);
        if (token.quoted || !ok || value < 0)
            Fail(QString("%1 должно быть числом, а не «%2»").arg(what, token.text));
        return value;
    }

    Format ParseFormat(const QString& name) const
    {
        static const std::pair<const char*, Format> Formats[] = {
            {"text", Format::Text},         {"integer", Format::Integer}, {"money", Format::Money},
            {"duration", Format::Duration}, {"date", Format::Date},       {"time", Format::Time},
            {"datetime", Format::DateTime}, {"month", Format::Month},     {"month-in-text", Format::MonthInText},
        };
        for (const auto& [text, format] : Formats)
        {
            if (name == QLatin1String(text))
                return format;
        }
        Fail(QString("неизвестный формат «%1»").arg(name));
    }

    TextTemplate ParseTemplate(const QString& text) const
    {
        using Kind = TextTemplate::Segment::Kind;
        TextTemplate result{.line = m_line};
        QString literal;
        const auto flush = [&] {
            if (!literal.isEmpty())
                result.segments.push_back({Kind::Literal, std::exchange(literal, {})});
        };
        for (qsizetype i = 0; i < text.size(); ++i)
        {
            if (text[i] == '}' && i + 1 < text.size() && text[i + 1] == '}')
            {
                literal += '}';
                ++i;
                continue;
            }
            if (text[i] != '{')
            {
                literal += text[i];
                continue;
            }
            if (i + 1 < text.size() && text[i + 1] == '{')
            {
                literal += '{';
                ++i;
                continue;
            }
            const qsizetype end = text.indexOf('}', i);
            if (end < 0)
                Fail("поле «{» не закрыто");
            flush();
            result.segments.push_back(ParseField(text.sliced(i + 1, end - i - 1)));
            i = end;
        }
        flush();
        return result;
    }

    TextTemplate::Segment ParseField(const QString& text) const
    {
        using Kind = TextTemplate::Segment::Kind;
        const qsizetype bar = text.indexOf('|');
        const QString inside = bar < 0 ? text : text.left(bar);
        QStringList parts = inside.split(':');
        const bool isField = !inside.startsWith("?@") && !inside.startsWith("sum:") && parts[0] != "count" &&
                             !QStringList{"page", "pages", "printed"}.contains(inside);
        if (bar >= 0 && !isField)
            Fail(QString("замену пустого значения пишут только у поля, а не в «{%1}»").arg(text));
        if (inside.startsWith("?@") && inside.size() > 2)
            return {Kind::Parameter, inside.mid(1)};
        if (inside == "page")
            return {Kind::Page};
        if (inside == "pages")
            return {Kind::Pages};
        if (inside == "printed")
            return {Kind::Printed};

        TextTemplate::Segment segment{Kind::Field};
        if (parts[0] == "count")
        {
            segment.kind = Kind::Count;
            parts.removeFirst();
        }
        else
        {
            if (parts.size() > 1 && parts[0] == "sum")
            {
                segment.kind = Kind::Sum;
                parts.removeFirst();
            }
            if (parts[0].trimmed().isEmpty() || parts[0] != parts[0].trimmed())
                Fail(QString("непонятное поле «{%1}»").arg(inside));
            segment.text = parts.takeFirst();
        }
        // A format, the forms of a noun, or both, in either order; a count is always a whole number.
        for (const QString& part : parts)
        {
            const bool isNoun = part.contains('/');
            if (isNoun ? segment.noun.has_value() : segment.format.has_value() || segment.kind == Kind::Count)
                Fail(QString("непонятное поле «{%1}»").arg(inside));
            if (isNoun)
                segment.noun = ParseNoun(part);
            else
                segment.format = ParseFormat(part);
        }
        if (bar >= 0)
            segment.fallback = text.mid(bar + 1);
        return segment;
    }

    /// "звонок/звонка/звонков".
    NounForms ParseNoun(const QString& text) const
    {
        const QStringList forms = text.split('/');
        if (forms.size() != 3 ||
            std::ranges::any_of(forms, [](const QString& form) { return form.trimmed().isEmpty(); }))
            Fail(QString("у слова при числе три формы, как «звонок/звонка/звонков», а не «%1»").arg(text));
        return {forms[0].trimmed(), forms[1].trimmed(), forms[2].trimmed()};
    }

    /// "rule", "space MM", or texts, each after its alignment and style.
    BandLine ParseBandLine(std::span<const Token> tokens) const
    {
        if (tokens.empty())
            Fail("строка пуста");
        if (!tokens[0].quoted && tokens[0].text == "rule")
        {
            if (tokens.size() > 1)
                Fail("после rule ничего не пишут");
            return {.kind = BandLine::Kind::Rule};
        }
        if (!tokens[0].quoted && tokens[0].text == "space")
        {
            if (tokens.size() != 2)
                Fail("после space пишут высоту в миллиметрах");
            return {.kind = BandLine::Kind::Space, .heightMm = Number(tokens[1], "высота")};
        }

        BandLine line;
        TextItem item;
        for (const Token& token : tokens)
        {
            if (token.quoted)
            {
                item.text = ParseTemplate(token.text);
                line.items.push_back(std::exchange(item, {}));
            }
            else if (token.text == "left")
                item.align = Align::Left;
            else if (token.text == "center")
                item.align = Align::Center;
            else if (token.text == "right")
                item.align = Align::Right;
            else if (token.text == "bold")
                item.bold = true;
            else if (token.text == "italic")
                item.italic = true;
            else
                item.size = Number(token, "размер шрифта");
        }
        if (line.items.empty() || !tokens.back().quoted)
            Fail("строка должна кончаться текстом в кавычках");
        return line;
    }

    const Token& Quoted(std::span<const Token> tokens, std::size_t index, const char* what) const
    {
        if (index >= tokens.size() || !tokens[index].quoted)
            Fail(QString("нужен %1 в кавычках").arg(what));
        return tokens[index];
    }

private:
    const QString& m_fileName;
    int m_line;
};

enum class Section
{
    Settings,
    PageHeader,
    Title,
    Columns,
    Group,
    Total,
    Summary,
    PageFooter,
};

class Parser
{
public:
    Parser(const QString& fileName) { m_layout.fileName = fileName; }

    void ParseLine(int number, QStringView text)
    {
        const LineReader reader(m_layout.fileName, number);
        const QStringView trimmed = text.trimmed();
        if (trimmed.startsWith('['))
        {
            if (!trimmed.endsWith(']'))
                reader.Fail("раздел должен кончаться «]»");
            OpenSection(reader, trimmed.sliced(1, trimmed.size() - 2));
            return;
        }
        const std::vector<Token> tokens = reader.Split(text);
        if (tokens.empty())
            return;

        switch (m_section)
        {
        case Section::Settings:
            ParseSetting(reader, tokens);
            break;
        case Section::PageHeader:
            m_layout.pageHeader.push_back(reader.ParseBandLine(tokens));
            break;
        case Section::Title:
            m_layout.title.push_back(reader.ParseBandLine(tokens));
            break;
        case Section::Summary:
            m_layout.summary.push_back(reader.ParseBandLine(tokens));
            break;
        case Section::PageFooter:
            m_layout.pageFooter.push_back(reader.ParseBandLine(tokens));
            break;
        case Section::Columns:
            ParseColumn(reader, tokens);
            break;
        case Section::Group:
            ParseGroupLine(reader, tokens);
            break;
        case Section::Total:
            if (tokens[0].quoted || tokens[0].text != "sums" || tokens.size() != 2)
                reader.Fail("в разделе [total] пишут только sums \"текст\"");
            m_layout.totalLabel = reader.ParseTemplate(reader.Quoted(tokens, 1, "текст").text);
            break;
        }
    }

    ReportLayout Finish(int lastLine)
    {
        const LineReader reader(m_layout.fileName, lastLine);
        if (m_layout.columns.empty())
            reader.Fail("в макете нет раздела [columns] со столбцами");

        const QSizeF pageMm = QPageSize(m_layout.pageSize).size(QPageSize::Millimeter);
        const double pageWidth = m_layout.orientation == QPageLayout::Portrait ? pageMm.width() : pageMm.height();
        const double available = pageWidth - m_layout.marginsMm.left() - m_layout.marginsMm.right();
        double fixed = 0;
        int fills = 0;
        for (const Column& column : m_layout.columns)
        {
            fixed += column.widthMm;
            fills += column.widthMm == 0 ? 1 : 0;
        }
        if (fixed + fills * MinFillWidthMm > available)
            LineReader(m_layout.fileName, m_columnsLine)
                .Fail(QString("столбцы шире страницы: %1 мм при %2 мм")
                          .arg(fixed + fills * MinFillWidthMm)
                          .arg(available));
        return std::move(m_layout);
    }

private:
    void OpenSection(const LineReader& reader, QStringView name)
    {
        const QStringList words = name.toString().split(' ', Qt::SkipEmptyParts);
        const QString joined = words.join(' ');
        if (joined == "page header")
            m_section = Section::PageHeader;
        else if (joined == "title")
            m_section = Section::Title;
        else if (joined == "columns")
        {
            m_section = Section::Columns;
            m_columnsLine = reader.Line();
        }
        else if (joined == "total")
            m_section = Section::Total;
        else if (joined == "summary")
            m_section = Section::Summary;
        else if (joined == "page footer")
            m_section = Section::PageFooter;
        else if (!words.isEmpty() && words[0] == "group" && words.size() >= 2 && words.size() <= 3)
        {
            if (words.size() == 3 && words[2] != "newpage")
                reader.Fail(QString("у группы бывает только признак newpage, а не «%1»").arg(words[2]));
            m_section = Section::Group;
            m_layout.groups.push_back({.field = words[1], .newPage = words.size() == 3, .line = reader.Line()});
        }
        else
            reader.Fail(QString("неизвестный раздел [%1]").arg(name));
    }

    void ParseSetting(const LineReader& reader, std::span<const Token> tokens)
    {
        const QString& key = tokens[0].text;
        const auto args = tokens.subspan(1);
        if (tokens[0].quoted)
            reader.Fail("строка должна начинаться с названия параметра");
        if (key == "report" && args.size() == 1 && args[0].quoted)
            m_layout.name = args[0].text;
        else if (key == "headings" && args.size() == 1 && args[0].text == "group")
            m_layout.headingsUnderGroup = true;
        else if (key == "empty" && args.size() == 1 && args[0].quoted)
            m_layout.emptyText = reader.ParseTemplate(args[0].text);
        else if (key == "page" && !args.empty() && args.size() <= 2)
        {
            static const std::pair<const char*, QPageSize::PageSizeId> Sizes[] = {
                {"A4", QPageSize::A4}, {"A5", QPageSize::A5}, {"A3", QPageSize::A3}, {"Letter", QPageSize::Letter}};
            const auto* size = std::ranges::find_if(Sizes, [&](const auto& s) { return args[0].text == s.first; });
            if (size == std::end(Sizes))
                reader.Fail(QString("неизвестный размер страницы «%1»").arg(args[0].text));
            m_layout.pageSize = size->second;
            if (args.size() == 2 && args[1].text == "landscape")
                m_layout.orientation = QPageLayout::Landscape;
            else if (args.size() == 2 && args[1].text != "portrait")
                reader.Fail("страница бывает portrait или landscape");
        }
        else if (key == "margins" && args.size() == 4)
            m_layout.marginsMm = {reader.Number(args[0], "поле"), reader.Number(args[1], "поле"),
                                  reader.Number(args[2], "поле"), reader.Number(args[3], "поле")};
        else if (key == "font" && args.size() == 2 && args[0].quoted)
        {
            m_layout.fontFamily = args[0].text;
            m_layout.fontSize = reader.Number(args[1], "размер шрифта");
            if (m_layout.fontSize < 4)
                reader.Fail("шрифт мельче 4 пунктов не прочесть");
        }
        else
            reader.Fail(QString("непонятный параметр «%1»").arg(key));
    }

    void ParseColumn(const LineReader& reader, std::span<const Token> tokens)
    {
        if (tokens.size() < 4 || tokens[0].quoted || !tokens[1].quoted)
            reader.Fail("столбец пишут так: поле \"заголовок\" формат ширина [sum] [left|center|right] [= поле + поле] "
                        "[vat поле]");

        Column column{.field = tokens[0].text, .caption = tokens[1].text, .line = reader.Line()};
        column.format = reader.ParseFormat(tokens[2].text);
        column.align = column.format == Format::Text ? Align::Left : Align::Right;
        if (column.format == Format::Date || column.format == Format::Time || column.format == Format::Month ||
            column.format == Format::MonthInText)
            column.align = Align::Center;
        if (tokens[3].text != "*")
        {
            column.widthMm = reader.Number(tokens[3], "ширина");
            if (column.widthMm < 3)
                reader.Fail("столбец уже 3 мм не прочесть");
        }
        for (std::size_t i = 4; i < tokens.size(); ++i)
        {
            const Token& token = tokens[i];
            if (token.text == "=" && !token.quoted)
            {
                for (++i; i < tokens.size(); i += 2)
                {
                    column.addends.push_back(MoneyToTheLeft(reader, tokens[i]));
                    if (i + 1 == tokens.size() || tokens[i + 1].text != "+" || tokens[i + 1].quoted)
                        break;
                }
                if (column.addends.empty())
                    reader.Fail("после «=» нужны столбцы через «+»");
            }
            else if (token.text == "vat" && !token.quoted)
            {
                if (++i == tokens.size())
                    reader.Fail("после «vat» нужен столбец");
                column.taxOf = MoneyToTheLeft(reader, tokens[i]);
            }
            else if (token.text == "sum" && !token.quoted)
                column.sum = true;
            else if (token.text == "left" && !token.quoted)
                column.align = Align::Left;
            else if (token.text == "center" && !token.quoted)
                column.align = Align::Center;
            else if (token.text == "right" && !token.quoted)
                column.align = Align::Right;
            else
                reader.Fail(QString("непонятное слово «%1» у столбца").arg(token.text));
        }
        if (column.sum && (column.format == Format::Text || column.format == Format::Date ||
                           column.format == Format::Time || column.format == Format::DateTime ||
                           column.format == Format::Month || column.format == Format::MonthInText))
            reader.Fail(QString("столбец %1 не число, его не сложить").arg(column.field));
        if ((!column.addends.empty() || !column.taxOf.isEmpty()) && column.format != Format::Money)
            reader.Fail(QString("столбец %1 не деньги, его не вывести из других").arg(column.field));
        m_layout.columns.push_back(std::move(column));
    }

    /// The field of a money column that stands to the left of the one being read.
    QString MoneyToTheLeft(const LineReader& reader, const Token& token) const
    {
        const auto found = std::ranges::find_if(m_layout.columns, [&](const Column& column) {
            return column.field.compare(token.text, Qt::CaseInsensitive) == 0;
        });
        if (token.quoted || found == m_layout.columns.end() || found->format != Format::Money)
            reader.Fail(QString("«%1» не столбец денег левее этого").arg(token.text));
        return found->field;
    }

    void ParseGroupLine(const LineReader& reader, std::span<const Token> tokens)
    {
        Group& group = m_layout.groups.back();
        const QString& key = tokens[0].text;
        if (!tokens[0].quoted && key == "header")
            group.header.push_back(reader.ParseBandLine(tokens.subspan(1)));
        else if (!tokens[0].quoted && key == "footer")
            group.footer.push_back(reader.ParseBandLine(tokens.subspan(1)));
        else if (!tokens[0].quoted && key == "sums" && tokens.size() == 2)
            group.sumsLabel = reader.ParseTemplate(reader.Quoted(tokens, 1, "текст").text);
        else if (!tokens[0].quoted && key == "sums" && tokens.size() == 3 && !tokens[1].quoted &&
                 tokens[1].text == "always")
        {
            group.sumsLabel = reader.ParseTemplate(reader.Quoted(tokens, 2, "текст").text);
            group.sumsOfOneRow = true;
        }
        else
            reader.Fail("в группе пишут header, sums [always] \"текст\" или footer");
    }

    ReportLayout m_layout;
    Section m_section = Section::Settings;
    int m_columnsLine = 0;
};

} // namespace

ReportLayout ParseLayout(const QString& text, const QString& fileName)
{
    Parser parser(fileName);
    const QStringList lines = text.split('\n');
    int number = 0;
    for (const QString& line : lines)
        parser.ParseLine(++number, QStringView(line).trimmed());
    return parser.Finish(number);
}

ReportLayout LoadLayout(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VLMCommonException(QString("Не удалось прочитать макет отчета %1: %2").arg(path, file.errorString()));

    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString text = decoder.decode(file.readAll());
    if (decoder.hasError())
        throw VLMCommonException(QString("Макет отчета %1 записан не в UTF-8.").arg(path));
    return ParseLayout(text, path);
}

} // namespace velmora::report
