#pragma once

#include "common/Clock.h"

#include <QHash>
#include <QStringList>

namespace velmora {

class IVLMLog;

/// Tells which files of a folder their writers have finished, whatever account writes them.
///
/// The system says so for a file of our own account at any moment (while it is open for writing it refuses a lease),
/// and on a local disk for any account when a file that was written is closed. Where no such word comes (a file that
/// was there before the watch began, a network share, a moment the system lost count of its events, a system that has
/// no watch left to give), the watch guesses: a file is finished once its size, times and inode have stayed the same
/// for a quiet time as this watch saw them, by the monotonic clock. A file moved in whole is taken at once, but that is
/// a guess too: a writer may move a file that it still holds open.
///
/// Used by one thread at a time.
class WriterWatch
{
public:
    static constexpr seconds QuietTime = 10s;

    enum class Finish
    {
        NotYet,
        /// The system said that its writer closed it.
        Closed,
        /// By the quiet time, or because it was moved in: more may still come.
        Guessed,
    };
    struct Finished
    {
        QString file;
        Finish finish = Finish::NotYet;
    };

    /// Says once in `log`, under `source`, when the system can't tell of the writers there.
    WriterWatch(const QString& folder, IVLMLog& log, const QString& source);
    ~WriterWatch();
    Q_DISABLE_COPY_MOVE(WriterWatch)

    /// Those of `files`, which lie in the folder, whose writers have finished. A file may be listed before or after the
    /// system's words of it are read: a word is kept while its file is in the folder.
    QList<Finished> FinishedOf(const QStringList& files);
    /// For a file that was taken into this folder: whether its writer has finished since, where `wasClosed` says
    /// whether it had been closed when it was taken. One that was taken on a guess is finished once its writer
    /// closes it, or once it has stayed the same for `quietTime`.
    Finish FinishOf(const QString& file, bool wasClosed, seconds quietTime);
    /// Of a file that has left the folder, where the system may not have said so.
    void Forget(const QString& file);

private:
    /// What the system last said of a file.
    enum class Word
    {
        /// It was created, but nothing was written yet: a writer may wait for its first record.
        Created,
        Written,
        Closed,
        MovedIn,
    };
    /// A file as it was when it was first seen so.
    struct Sight
    {
        quint64 inode = 0;
        qint64 size = 0;
        qint64 modified = 0;
        qint64 changed = 0;
        Clock::Tick since;

        bool IsSameFile(const Sight& other) const;
    };

    void Listen();
    void SayDeaf(int error);
    void TakeEvents();
    Finish FinishOf(const QString& file);
    bool IsQuiet(const QString& file, seconds quietTime);

    const QString m_folder;
    IVLMLog& m_log;
    const QString m_source;
    /// -1 where the system says nothing.
    int m_events = -1;
    int m_watch = -1;
    bool m_saidDeaf = false;
    QHash<QString, Word> m_words;
    QHash<QString, Sight> m_sights;
};

} // namespace velmora
