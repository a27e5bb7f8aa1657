#include "tools/exchange/data/ExchangeFile.h"

#include "common/CodePage.h"
#include "common/Exception.h"

#include <QStringEncoder>

namespace velmora {
namespace {

/// Writes once this many characters are waiting.
constexpr qsizetype FlushSize = 64 * 1024;

QString Escape(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar character : text)
    {
        if (character == u'<' || character == u'>' || character == u'\\')
            escaped += u'\\';
        escaped += character;
    }
    return escaped;
}

QString DateText(DateTime time)
{
    const DateParts parts = SplitDateTime(time);
    QString clock = QString::asprintf("%d:%02d:%02d", parts.hour, parts.minute, parts.second);
    if (TruncateToDay(time) == DayZero)
        return clock;
    const QString date = QString::asprintf("%02d.%02d.%04d", parts.day, parts.month, parts.year);
    return TimeOfDayOf(time).sinceMidnight == 0s ? date : date + ' ' + clock;
}

QString PlainText(QString text)
{
    for (QChar& character : text)
    {
        if (character == u'\t' || character == u'\r' || character == u'\n')
            character = u' ';
    }
    return text;
}

} // namespace

QString ExchangeValueText(const DbValue& value, DbType type)
{
    struct Visitor
    {
        DbType type;

        QString operator()(std::monostate) const { return "NULL"; }
        QString operator()(qint64 number) const
        {
            if (type == DbType::Flag)
                return number != 0 ? "-1" : "0";
            return QString::number(static_cast<qint32>(number));
        }
        QString operator()(double number) const { return QString::asprintf("%f", number).replace(u'.', u','); }
        QString operator()(const QString& text) const { return PlainText(text); }
        QString operator()(DateTime time) const { return DateText(time); }
        QString operator()(TimeOfDay time) const { return DateText(DayZero + time.sinceMidnight); }
    };
    return std::visit(Visitor{type}, value.Get());
}

std::optional<DateTime> ParseExchangeDate(QStringView text)
{
    if (const auto date = ParseDateTime(text))
        return date;
    if (const auto time = ParseTime(text))
        return DayZero + time->sinceMidnight;
    return std::nullopt;
}

ExchangeFileWriter::ExchangeFileWriter(const QString& fileName)
    : m_file(fileName)
{
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        throw VLMCommonException(QString("Ошибка записи в файл '%1'").arg(fileName));
}

ExchangeFileWriter::~ExchangeFileWriter()
{
    try
    {
        Flush();
    }
    catch (const VLMCommonException&)
    {
        // Whoever cares has flushed and heard of it.
    }
}

void ExchangeFileWriter::WriteHeader()
{
    WriteRow(QString("%1 %2").arg(ExchangeSignature, ExchangeVersion));
}

void ExchangeFileWriter::WriteLine(QStringView line)
{
    m_pending += line;
    m_pending += u"\r\n";
    if (m_pending.size() >= FlushSize)
        Flush();
}

void ExchangeFileWriter::WriteRow(QStringView text)
{
    m_pending += u'<';
    m_pending += Escape(text);
    m_pending += u'>';
    WriteLine({});
}

void ExchangeFileWriter::Flush()
{
    if (m_pending.isEmpty())
        return;
    if (m_encoding == TextEncoding::Ansi && !FitsAnsi(m_pending))
        SwitchToUtf16();
    WriteBytes(m_encoding == TextEncoding::Ansi ? ToAnsi(m_pending)
                                                : QStringEncoder(QStringEncoder::Utf16LE).encode(m_pending));
    m_pending.clear();
}

void ExchangeFileWriter::SwitchToUtf16()
{
    m_file.seek(0);
    const QString written = FromAnsi(m_file.readAll());
    if (!m_file.resize(0) || !m_file.seek(0))
        throw VLMCommonException(QString("Ошибка записи в файл '%1'").arg(m_file.fileName()));
    m_encoding = TextEncoding::Utf16;
    WriteBytes(EncodeTextFile(written, TextEncoding::Utf16));
}

void ExchangeFileWriter::WriteBytes(QByteArrayView bytes)
{
    if (m_file.write(bytes.data(), bytes.size()) != bytes.size() || !m_file.flush())
        throw VLMCommonException(QString("Ошибка записи в файл '%1'").arg(m_file.fileName()));
}

} // namespace velmora
