#include "common/DayFile.h"

#include "common/Files.h"

#include <QFileInfo>

namespace velmora {

QString DayFilePath(const QString& folder, DateTime day)
{
    const DateParts date = SplitDateTime(day);
    return AsFolder(folder) +
           QString::asprintf("%d/%02d/%d%02d%02d.txt", date.year, date.month, date.year, date.month, date.day);
}

DayFile::DayFile(QString folder, TextEncoding encoding)
    : m_folder(std::move(folder))
    , m_encoding(encoding)
{}

void DayFile::Open(DateTime day)
{
    if (m_file && m_day == TruncateToDay(day))
        return;

    Close();
    const QString path = DayFilePath(m_folder, day);
    CreateDirPath(QFileInfo(path).path());
    m_file = std::make_unique<CTextFile>(path, CTextFile::Mode::Append, m_encoding);
    m_day = TruncateToDay(day);
}

void DayFile::Write(DateTime day, QStringView text)
{
    Open(day);
    m_file->Write(text);
}

void DayFile::Close()
{
    m_file.reset();
}

} // namespace velmora
