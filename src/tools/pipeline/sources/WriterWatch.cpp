#include "tools/pipeline/sources/WriterWatch.h"

#include "tools/pipeline/core/VLMLog.h"
#include "tools/pipeline/sources/FileMove.h"

#include <QFileInfo>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora {
namespace {

constexpr quint32 WatchedEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE;

qint64 Nanoseconds(const timespec& time)
{
    return qint64(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

bool WriterWatch::Sight::IsSameFile(const Sight& other) const
{
    return inode == other.inode && size == other.size && modified == other.modified && changed == other.changed;
}

WriterWatch::WriterWatch(const QString& folder, IVLMLog& log, const QString& source)
    : m_folder(folder)
    , m_log(log)
    , m_source(source)
{
    // There the system hears nothing of the writers on other machines, which is no fault.
    if (IsOnNetworkShare(folder))
        return;
    m_events = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_events < 0)
        SayDeaf(errno);
    Listen();
}

WriterWatch::~WriterWatch()
{
    if (m_events >= 0)
        ::close(m_events);
}

QList<WriterWatch::Finished> WriterWatch::FinishedOf(const QStringList& files)
{
    TakeEvents();
    QList<Finished> finished;
    QSet<QString> names;
    for (const QString& file : files)
    {
        names.insert(QFileInfo(file).fileName());
        if (const Finish finish = FinishOf(file); finish != Finish::NotYet)
            finished.append({file, finish});
    }
    // A sight only shortens a wait; a word is forgotten when its file leaves the folder, which the system tells.
    m_sights.removeIf([&](const auto& sight) { return !names.contains(sight.key()); });
    return finished;
}

WriterWatch::Finish WriterWatch::FinishOf(const QString& file, bool wasClosed, seconds quietTime)
{
    TakeEvents();
    if (const std::optional<bool> isOpen = IsOpenForWriting(file))
        return *isOpen ? Finish::NotYet : Finish::Closed;

    const QString name = QFileInfo(file).fileName();
    switch (m_words.value(name, Word::MovedIn))
    {
    case Word::Created:
    case Word::Written:
        return Finish::NotYet;
    case Word::Closed:
        return Finish::Closed;
    case Word::MovedIn:
        break;
    }
    if (wasClosed)
        return Finish::Closed;
    return IsQuiet(file, quietTime) ? Finish::Guessed : Finish::NotYet;
}

void WriterWatch::Forget(const QString& file)
{
    m_words.remove(QFileInfo(file).fileName());
    m_sights.remove(QFileInfo(file).fileName());
}

/// Also after the folder was removed and made again.
void WriterWatch::Listen()
{
    if (m_events < 0 || m_watch >= 0)
        return;
    m_watch = ::inotify_add_watch(m_events, QFile::encodeName(m_folder).constData(), WatchedEvents | IN_ONLYDIR);
    // A folder that is not there yet is watched once it is made.
    if (m_watch < 0 && errno != ENOENT)
        SayDeaf(errno);
}

void WriterWatch::SayDeaf(int error)
{
    if (std::exchange(m_saidDeaf, true))
        return;
    m_log.ReportMessage(LogMessageType::Warning, m_source,
                        QString("Система не сообщает, когда закрыты файлы каталога '%1' (%2): он отслеживается только "
                                "по времени")
                            .arg(m_folder, qt_error_string(error)));
}

void WriterWatch::TakeEvents()
{
    Listen();
    alignas(inotify_event) char buffer[16 * 1024];
    for (qint64 length = 0; m_watch >= 0 && (length = ::read(m_events, buffer, sizeof buffer)) > 0;)
    {
        for (const char* next = buffer; next < buffer + length;)
        {
            const auto& event = *reinterpret_cast<const inotify_event*>(next);
            next += sizeof(inotify_event) + event.len;
            // Words were lost, or the folder is gone.
            if (event.mask & (IN_Q_OVERFLOW | IN_IGNORED))
            {
                m_words.clear();
                if (event.mask & IN_IGNORED)
                    m_watch = -1;
                continue;
            }
            if (event.len == 0 || (event.mask & IN_ISDIR))
                continue;

            const QString name = QFile::decodeName(event.name);
            if (event.mask & (IN_DELETE | IN_MOVED_FROM))
                m_words.remove(name);
            else if (event.mask & IN_CLOSE_WRITE)
                m_words[name] = Word::Closed;
            else if (event.mask & IN_MOVED_TO)
                m_words[name] = Word::MovedIn;
            else if (event.mask & IN_MODIFY)
                m_words[name] = Word::Written;
            else if (event.mask & IN_CREATE)
                m_words[name] = Word::Created;
        }
    }
}

WriterWatch::Finish WriterWatch::FinishOf(const QString& file)
{
    if (const std::optional<bool> isOpen = IsOpenForWriting(file))
        return *isOpen ? Finish::NotYet : Finish::Closed;

    const QString name = QFileInfo(file).fileName();
    const auto word = m_words.constFind(name);
    if (word != m_words.cend() && *word == Word::Written)
        return Finish::NotYet;
    if (word != m_words.cend() && *word == Word::Closed)
        return Finish::Closed;
    if (word != m_words.cend() && *word == Word::MovedIn)
        return Finish::Guessed;
    // An empty file that was just made may wait for its writer's first record. One made by a link is complete but is
    // never closed: it is taken once it has stayed the same.
    const bool isQuiet = IsQuiet(file, QuietTime);
    return isQuiet && (word == m_words.cend() || m_sights[name].size > 0) ? Finish::Guessed : Finish::NotYet;
}

bool WriterWatch::IsQuiet(const QString& file, seconds quietTime)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(file).constData(), &status) != 0)
        return false;
    const Sight now{.inode = status.st_ino,
                    .size = status.st_size,
                    .modified = Nanoseconds(status.st_mtim),
                    .changed = Nanoseconds(status.st_ctim),
                    .since = Clock::Monotonic()};

    const QString name = QFileInfo(file).fileName();
    const auto seen = m_sights.constFind(name);
    if (seen == m_sights.cend() || !seen->IsSameFile(now))
    {
        m_sights.insert(name, now);
        return false;
    }
    return now.since - seen->since >= quietTime;
}

} // namespace velmora
