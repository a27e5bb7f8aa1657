#include "common/db/StoredForm.h"

#include "common/db/DbException.h"

#include <QLocale>

namespace velmora {

namespace {

constexpr std::size_t DateLength = 10;
constexpr std::size_t TimeLength = 8;

void AppendDigits(QByteArray& text, int value, int firstPlace, char after = 0)
{
    for (int place = firstPlace; place > 0; place /= 10)
        text += static_cast<char>('0' + value / place % 10);
    if (after)
        text += after;
}

void AppendTime(QByteArray& text, const DateParts& parts)
{
    AppendDigits(text, parts.hour, 10, ':');
    AppendDigits(text, parts.minute, 10, ':');
    AppendDigits(text, parts.second, 10);
}

/// -1 unless they are all digits.
int ReadDigits(std::string_view text, std::size_t start, std::size_t count)
{
    int value = 0;
    for (const char digit : text.substr(start, count))
    {
        if (digit < '0' || digit > '9')
            return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

struct StoredFormWriter
{
    QByteArray operator()(std::monostate) const { return {}; }
    QByteArray operator()(qint64 value) const { return QByteArray::number(value); }
    QByteArray operator()(double value) const { return QByteArray::number(value, 'g', QLocale::FloatingPointShortest); }

    QByteArray operator()(const QString& value) const
    {
        // PostgreSQL can't hold a zero byte and would take it for the end of the text.
        QByteArray text = value.toUtf8();
        return text.contains('\0') ? text.replace('\0', QByteArrayView()) : text;
    }

    QByteArray operator()(DateTime value) const
    {
        // Four digits hold no other year, and no engine would read the same day back.
        if (value < CalendarStart || value >= CalendarEnd)
            throw DbException(QString("Дата %1 вне лет 1-9999").arg(FormatDate(value)));
        const DateParts parts = SplitDateTime(value);
        QByteArray text;
        text.reserve(DateLength + 1 + TimeLength);
        AppendDigits(text, parts.year, 1000, '-');
        AppendDigits(text, parts.month, 10, '-');
        AppendDigits(text, parts.day, 10);
        if (value != TruncateToDay(value))
            AppendTime(text += ' ', parts);
        return text;
    }

    QByteArray operator()(TimeOfDay value) const
    {
        QByteArray text;
        text.reserve(TimeLength);
        AppendTime(text, SplitDateTime(DateTime(value.sinceMidnight)));
        return text;
    }
};

} // namespace

QByteArray ToStoredForm(const DbValue& value)
{
    return std::visit(StoredFormWriter(), value.Get());
}

std::optional<DateTime> ParseStoredDateTime(std::string_view text)
{
    if (text.size() < DateLength || text[4] != '-' || text[7] != '-')
        return std::nullopt;

    const auto date = MakeDateTime(ReadDigits(text, 0, 4), ReadDigits(text, 5, 2), ReadDigits(text, 8, 2));
    const auto time = text.size() == DateLength ? TimeOfDay{} : ParseStoredTime(text);
    if (!date || !time)
        return std::nullopt;
    return *date + time->sinceMidnight;
}

std::optional<TimeOfDay> ParseStoredTime(std::string_view text)
{
    if (text.size() >= DateLength && text[4] == '-')
    {
        if (text.size() == DateLength)
            return TimeOfDay{};
        text.remove_prefix(DateLength + 1);
    }
    if (text.size() < TimeLength || text[2] != ':' || text[5] != ':')
        return std::nullopt;

    const int hour = ReadDigits(text, 0, 2);
    const int minute = ReadDigits(text, 3, 2);
    const int second = ReadDigits(text, 6, 2);
    if (hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    return TimeOfDay{hours(hour) + minutes(minute) + seconds(second)};
}

} // namespace velmora
