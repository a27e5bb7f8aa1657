#pragma once

#include "common/Clock.h"

#include <QHash>
#include <QStringList>

namespace velmora {

/// Tells which files of a drop folder their writers have finished, whatever account writes them.
///
/// The system says so for a file of our own account at any moment (while it is open for writing it refuses a lease),
/// and on a local disk for any account when a file that was written is closed, or when a file is moved in whole. Where
/// no such word comes (a file that was there before the watch began, a network share, a moment the system lost count of
/// its events), a file is finished once its size, times and inode have stayed the same for `QuietTime` as this watch
/// saw them, by the monotonic clock.
///
/// Used by one thread at a time.
class WriterWatch
{
public:
    static constexpr seconds QuietTime = 10s;

    explicit WriterWatch(const QString& folder);
    ~WriterWatch();
    Q_DISABLE_COPY_MOVE(WriterWatch)

    /// Those of `files`, which lie in the folder, whose writers have finished. The watch forgets any other file.
    QStringList Finished(const QStringList& files);

private:
    /// What the system last said of a file.
    enum class Word
    {
        /// It was created, but nothing was written yet: a writer may wait for its first record.
        Created,
        Written,
        Closed,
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
    void TakeEvents();
    bool IsFinished(const QString& file);
    bool IsQuiet(const QString& file);

    const QString m_folder;
    /// -1 where the system says nothing.
    int m_events = -1;
    int m_watch = -1;
    QHash<QString, Word> m_words;
    QHash<QString, Sight> m_sights;
};

} // namespace velmora
