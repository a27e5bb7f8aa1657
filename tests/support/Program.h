#pragma once

#include <QSocketNotifier>
#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <memory>
#include <optional>

namespace velmora::test {

/// One of our programs as a real process, with the test's environment. It is killed with this object, and with the
/// test's process.
///
/// Started by posix_spawn, not QProcess: after Qt has started a child, the thread sanitizer no longer sees the locks of
/// the thread that started it, and would report races in every later hand-over between threads.
class Program
{
public:
    /// Starts build/bin/NAME, or the program at an absolute path. `environment` adds "NAME=value" entries.
    explicit Program(const QString& name, const QStringList& arguments = {}, const QStringList& environment = {});
    ~Program();
    Q_DISABLE_COPY_MOVE(Program)

    /// Waits for the end, with the event loop running; the exit code, or -1 after a crash or when it does not end.
    int Wait();
    /// SIGTERM, then `Wait`.
    int Terminate();
    /// SIGKILL.
    void Kill();
    bool IsRunning();

    /// Standard output and standard error so far, together.
    QString Output();
    const QString& Path() const { return m_path; }
    pid_t ProcessId() const { return m_pid; }

private:
    /// Takes what the program has written, so that it never waits for a full pipe.
    void Drain();
    /// Collects the program once it has ended.
    void Reap(int options);

    QString m_path;
    pid_t m_pid = -1;
    /// The end of the program's output that this process reads.
    int m_output = -1;
    std::unique_ptr<QSocketNotifier> m_outputReady;
    QByteArray m_written;
    /// The exit code, or -1 after a crash; none while it runs.
    std::optional<int> m_exitCode;
};

} // namespace velmora::test
