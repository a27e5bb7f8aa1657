#include "setup/schema/UndoLog.h"

#include "common/Exception.h"
#include "common/Files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <utility>

namespace velmora::setup {
namespace {

/// A step that can't be taken back neither stops the others nor hides the failure that led here.
void TakeBack(const std::vector<Undo>& steps)
{
    for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    {
        try
        {
            (*step)();
        }
        catch (const std::exception& error)
        {
            qWarning("Не удалось отменить изменение: %s", qUtf8Printable(ErrorText(error)));
        }
    }
}

} // namespace

UndoLog::~UndoLog()
{
    TakeBack(m_steps);
}

void UndoLog::Add(Undo undo)
{
    m_steps.push_back(std::move(undo));
}

void UndoLog::CreateFolder(const QString& path)
{
    const QFileInfo folder(QDir::cleanPath(path));
    if (folder.isDir())
        return;
    CreateFolder(folder.absolutePath());
    CreateDirPath(folder.filePath());
    Add([created = folder.absoluteFilePath()] { QDir().rmdir(created); });
}

void UndoLog::WillWriteFile(const QString& path)
{
    if (FileExists(path))
        Add([path, content = ReadWholeFile(path)] { ReplaceFile(path, content); });
    else
        Add([path] { QFile::remove(path); });
}

Undo UndoLog::Commit()
{
    return [steps = std::exchange(m_steps, {})] { TakeBack(steps); };
}

} // namespace velmora::setup
