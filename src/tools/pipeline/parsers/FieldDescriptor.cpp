#include "tools/pipeline/parsers/FieldDescriptor.h"

#include "common/Clock.h"
#include "common/Text.h"
#include "tools/base/VLMProfile.h"

#include <QHash>

#include <algorithm>

namespace velmora {
namespace {

constexpr QChar Quote = u'"';

/// The position of the first character that is one of the set; the text's size when there is none.
qsizetype FindAnyOf(QStringView text, QStringView set)
{
    return std::ranges::find_first_of(text, set) - text.begin();
}

template <typename Predicate>
QStringView DropLeading(QStringView text, Predicate isDropped)
{
    return {std::ranges::find_if_not(text, isDropped), text.end()};
}

template <typename Predicate>
QStringView DropTrailing(QStringView text, Predicate isDropped, qsizetype keep = 0)
{
    while (text.size() > keep && isDropped(text.back()))
        text.chop(1);
    return text;
}

bool IsSpace(QChar character)
{
    return character.isSpace();
}

/// A day, month or year: digits, with blanks around them. Anything else, such as line noise, is no date.
std::optional<int> ReadDatePart(QStringView text)
{
    const QStringView digits = text.trimmed();
    const auto isDigit = [](QChar character) { return character >= u'0' && character <= u'9'; };
    bool isNumber = !digits.isEmpty() && std::ranges::all_of(digits, isDigit);
    const int value = isNumber ? digits.toInt(&isNumber) : 0;
    return isNumber ? std::optional(value) : std::nullopt;
}

/// Whether the entry is "#length(>N", "#length(<N" or "#length(=N", and the length satisfies it.
bool MatchesLengthRule(QStringView entry, qsizetype length)
{
    constexpr QStringView Rule = u"#length(";
    if (entry.size() <= Rule.size() || !entry.startsWith(Rule, Qt::CaseInsensitive))
        return false;
    const QChar comparison = entry[Rule.size()];
    const int number = ParseInt(entry.sliced(Rule.size() + 1));
    return (comparison == '>' && length > number) || (comparison == '<' && length < number) ||
           (comparison == '=' && length == number);
}

int FullYear(int year)
{
    return year < 70 ? year + 2000 : year < 1000 ? year + 1900 : year;
}

int YearOfRecentMonth(int month)
{
    const DateParts now = SplitDateTime(Clock::Now());
    return month - now.month > 6 ? now.year - 1 : now.year;
}

std::optional<TimeOfDay> ParseFreeTime(QString text)
{
    return ParseTime(text.remove("AM").remove("PM").trimmed());
}

} // namespace

CFieldDescriptor CFieldDescriptor::Load(VLMProfile& recordTemplate, const QString& section)
{
    recordTemplate.SetSection(section);
    const auto text = [&](const char* key) { return recordTemplate.GetParam(key); };
    const auto word = [&](const char* key) { return text(key).toUpper(); };
    const auto number = [&](const char* key, int fallback) {
        return text(key).isEmpty() ? fallback : ParseInt(text(key));
    };
    const auto character = [&](const char* key) {
        return text(key).isEmpty() ? std::nullopt : std::optional(text(key).at(0));
    };
    static const QHash<QString, Start> starts{
        {"KEYWORD", Start::AfterKeyword}, {"KEYWORD_BEGIN", Start::AtKeyword}, {"NUMBER", Start::Token}};
    static const QHash<QString, End> ends{
        {"SPEC_CHAR", End::SpecChar}, {"KEYWORD", End::Keyword}, {"KEYWORD_LENGTH", End::KeywordLength}};

    CFieldDescriptor field;
    field.m_isUsed = !recordTemplate.GetParams().empty() && word("FieldType") != "NOTUSED";
    field.m_line = number("Line", 1);
    field.SetFormat(text("Format"));

    field.m_start = starts.value(word("PositionType"), Start::Offset);
    field.m_offset = number("Offset", -1);
    field.m_keywords = text("Keyword").remove(Quote).split(',', Qt::SkipEmptyParts);
    field.m_tokenNumber = number("Number", -1);
    field.m_tokenSeparators = text("TokenSeparators");

    field.m_end = ends.value(word("EndPositionType"), End::Length);
    field.m_length = number("Length", -1);
    field.m_specChars = text("SpecChars");
    field.m_endKeyword = text("EndKeyword");

    field.m_trimLeft = ParseBool(text("TrimLeft"));
    field.m_trimRight = ParseBool(text("TrimRight"));
    field.m_charsToRemove = text("CharsToRemove");
    field.m_leftFill = character("LeftFillChar");
    field.m_rightFill = character("RightFillChar");
    field.m_maxLength = number("MaxLength", -1);
    field.m_cutFromLeft = word("CutFrom") == "LEFT";
    return field;
}

void CFieldDescriptor::SetFormat(const QString& format)
{
    m_format = format.toUpper();
    for (const auto& [letter, name] : {std::pair{&m_d, u'D'}, {&m_m, u'M'}, {&m_y, u'Y'}, {&m_h, u'H'}, {&m_s, u'S'}})
        *letter = {.position = std::max<qsizetype>(m_format.indexOf(name), 0), .count = m_format.count(name)};
}

std::optional<QString> CFieldDescriptor::Extract(QStringView line) const
{
    if (!m_isUsed)
        return QString();
    const std::optional<QStringView> value = Locate(line);
    return value ? std::optional(Clean(*value)) : std::nullopt;
}

std::optional<QStringView> CFieldDescriptor::Locate(QStringView line) const
{
    if (m_start == Start::Token)
        return LocateToken(line);

    if (m_start == Start::Offset)
    {
        if (m_offset < 0)
            return std::nullopt;
        return m_offset < line.size() ? CutAtEnd(line.sliced(m_offset), 0) : QStringView();
    }

    for (const QString& keyword : m_keywords)
    {
        if (const qsizetype position = line.indexOf(keyword); position >= 0)
            return CutAtEnd(line.sliced(m_start == Start::AtKeyword ? position : position + keyword.size()),
                            keyword.size());
    }
    return QStringView();
}

std::optional<QStringView> CFieldDescriptor::LocateToken(QStringView line) const
{
    if (m_tokenNumber < 1)
        return std::nullopt;
    for (int number = 1; number < m_tokenNumber; ++number)
    {
        const qsizetype separator = FindAnyOf(line, m_tokenSeparators);
        if (separator == line.size())
            return std::nullopt;
        line = line.sliced(separator + 1);
    }

    QStringView token = line.first(FindAnyOf(line, m_tokenSeparators));
    const bool isLast = token.size() == line.size();
    if (token.startsWith(Quote))
        token = token.sliced(isLast && token.startsWith(u"\"\"") ? 2 : 1);
    if (token.endsWith(Quote))
        token.chop(1);

    if (m_offset > token.size())
        return std::nullopt;
    return token.sliced(std::max(m_offset, 0));
}

std::optional<QStringView> CFieldDescriptor::CutAtEnd(QStringView rest, qsizetype keywordLength) const
{
    qsizetype length = -1;
    switch (m_end)
    {
    case End::Length:
        length = std::min<qsizetype>(m_length, rest.size());
        break;
    case End::SpecChar:
        length = rest.isEmpty() ? -1 : FindAnyOf(rest, m_specChars);
        break;
    case End::Keyword:
        length = m_endKeyword.isEmpty() ? 0 : rest.indexOf(m_endKeyword);
        break;
    case End::KeywordLength:
        length = keywordLength;
        break;
    }
    if (length < 0 || length > rest.size())
        return std::nullopt;
    return rest.first(length);
}

QString CFieldDescriptor::Clean(QStringView value) const
{
    if (m_trimLeft)
        value = DropLeading(value, IsSpace);
    if (m_trimRight)
        value = DropTrailing(value, IsSpace);

    QString kept;
    if (FindAnyOf(value, m_charsToRemove) < value.size())
    {
        kept = value.toString();
        value = kept.removeIf([&](QChar character) { return m_charsToRemove.contains(character); });
    }

    value = DropLeading(value, [&](QChar character) { return character == m_leftFill; });
    value = DropTrailing(
        value, [&](QChar character) { return character == m_rightFill; }, 1);
    if (m_maxLength > 0 && value.size() > m_maxLength)
        value = m_cutFromLeft ? value.last(m_maxLength) : value.first(m_maxLength);
    return value.isEmpty() ? QString() : value.toString();
}

bool CFieldDescriptor::MatchValue(QStringView value) const
{
    return m_isUsed && std::ranges::any_of(m_keywords, [&](const QString& entry) {
               return entry == value || MatchesLengthRule(entry, value.size());
           });
}

std::optional<DateTime> CFieldDescriptor::GetDate(QStringView value) const
{
    const std::optional<int> day = ReadDatePart(value.mid(m_d.position, 2));
    const std::optional<int> month = ReadDatePart(value.mid(m_m.position, 2));
    if (!day || !month || *day < 1 || *month < 1)
        return std::nullopt;
    if (m_y.count == 0)
        return MakeDateTime(YearOfRecentMonth(*month), *month, *day);

    const std::optional<int> year = ReadDatePart(value.mid(m_y.position, m_y.count));
    return year ? MakeDateTime(FullYear(*year), *month, *day) : std::nullopt;
}

std::optional<TimeOfDay> CFieldDescriptor::GetTime(const QString& value) const
{
    QString text = value;
    if (std::ranges::any_of(value, [](QChar character) { return character.isLetter(); }))
    {
        // The first and the third are in Cyrillic letters.
        text = value.toUpper().replace("АМ", "AM").replace("ДП", "AM").replace("РМ", "PM").replace("ПП", "PM");
    }

    std::optional<TimeOfDay> time;
    if (m_format.isEmpty())
        time = ParseFreeTime(text);
    else
    {
        const auto part = [&](Letter letter) { return ParseInt(QStringView(text).mid(letter.position, 2)); };
        const int hour = part(m_h), minute = part(m_m), second = m_s.count > 0 ? part(m_s) : 0;
        if (std::min({hour, minute, second}) >= 0 && hour < 24 && minute < 60 && second < 60)
            time = TimeOfDay{hours(hour) + minutes(minute) + seconds(second)};
    }

    if (time && text.contains(u"PM"))
        time->sinceMidnight += time->sinceMidnight < 12h ? 12h : 0h;
    else if (time && text.contains(u"AM") && std::chrono::floor<hours>(time->sinceMidnight) == 12h)
        time->sinceMidnight -= 12h;
    return time;
}

seconds CFieldDescriptor::GetDuration(QStringView value) const
{
    if (m_format == u"SEC")
        return seconds(ParseInt(value));
    const auto part = [&](Letter letter) { return ParseInt(value.mid(letter.position, letter.count)); };
    return hours(part(m_h)) + minutes(part(m_m)) + seconds(part(m_s));
}

} // namespace velmora
