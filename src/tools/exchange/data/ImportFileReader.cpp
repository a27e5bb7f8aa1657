#include "tools/exchange/data/ImportFileReader.h"

#include "common/Exception.h"
#include "common/Text.h"
#include "common/work/WorkerContext.h"
#include "tools/exchange/data/ExchangeFile.h"

#include <QFileInfo>

namespace velmora {
namespace {

constexpr QStringView TableLine = u"<table>";
constexpr QStringView EndTableLine = u"<endtable>";

} // namespace

ImportFileReader::ImportFileReader(IWorkerContext& worker)
    : m_worker(worker)
{}

ImportFileReader::~ImportFileReader() = default;

bool ImportFileReader::Open(const QString& fileName)
{
    m_file.reset();
    m_version.clear();
    m_line.clear();
    m_errorText = "Неправильный тип файла.";
    if (!QFileInfo(fileName).isFile())
        return false;

    m_file = std::make_unique<CTextFile>(fileName, CTextFile::Mode::Read, TextEncoding::Ansi);
    m_worker.SetFileName(fileName);
    m_worker.SetRange(0, m_file->Size());
    m_worker.SetCurrent(0);

    const std::optional<QString> header = m_file->ReadLine();
    const qsizetype signature = header ? header->indexOf(ExchangeSignature) : -1;
    if (signature < 0)
    {
        m_file.reset();
        return false;
    }
    const qsizetype start = signature + qstrlen(ExchangeSignature);
    const qsizetype end = header->indexOf(u'>', start);
    m_version = header->mid(start, end < 0 ? -1 : end - start).trimmed();
    m_errorText.clear();
    return true;
}

bool ImportFileReader::ReadLine()
{
    m_worker.CheckPoint();
    while (m_file)
    {
        std::optional<QString> line = m_file->ReadLine();
        m_worker.SetCurrent(m_file->Position());
        if (!line)
            break;
        m_line = line->trimmed();
        if (!m_line.isEmpty())
            return true;
    }
    m_line.clear();
    return false;
}

std::optional<QString> ImportFileReader::NextTable()
{
    while (ReadLine())
    {
        if (m_line == TableLine)
            return ReadLine() ? std::optional(m_line) : std::nullopt;
    }
    return std::nullopt;
}

bool ImportFileReader::NextRow()
{
    if (!ReadLine() || !m_line.startsWith(u'<') || m_line == EndTableLine)
        return false;
    m_fieldPosition = 1;
    return true;
}

QString ImportFileReader::GetField(int maxLength)
{
    QString field;
    qsizetype position = m_fieldPosition;
    for (; position < m_line.size(); ++position)
    {
        const QChar character = m_line[position];
        if (character == u'\t' || character == u'>')
            break;
        if (character == u'\\')
        {
            if (++position == m_line.size())
                break;
        }
        field += m_line[position];
    }
    m_fieldPosition = std::min(position + 1, m_line.size());

    if (field == u"NULL")
        return {};
    if (maxLength > 0)
        field.truncate(maxLength);
    return field.trimmed();
}

DbValue ImportFileReader::GetVariant()
{
    return TextOrNull(GetField());
}

DateTime ImportFileReader::GetDate()
{
    const QString text = GetField();
    if (text.size() < 5)
        return DayZero;
    const std::optional<DateTime> date = ParseExchangeDate(text);
    if (!date)
        throw VLMCommonException(QString("Неправильная дата '%1'").arg(text));
    return std::max(*date, DayZero);
}

bool ImportFileReader::GetBool()
{
    return ParseInt(GetField()) != 0;
}

double ImportFileReader::GetDouble()
{
    return ParseDouble(GetField());
}

DbValue ImportFileReader::GetNumberOrNull()
{
    const QString text = GetField();
    return text.isEmpty() ? DbValue() : DbValue(ParseDouble(text));
}

int ImportFileReader::GetLong()
{
    return ParseInt(GetField());
}

} // namespace velmora
