#pragma once

#include <QProcess>

namespace velmora::test {

/// One of our programs as a real process, with the test's environment. It is killed with this object, and with the
/// test's process.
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
    QProcess& Process() { return m_process; }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace velmora::test
