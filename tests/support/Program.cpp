#include "support/Program.h"

#include "support/Support.h"

#include <QDir>

#include <sys/prctl.h>

#include <csignal>

namespace velmora::test {

Program::Program(const QString& name, const QStringList& arguments, const QStringList& environment)
{
    auto variables = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment)
        variables.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    m_process.setProcessEnvironment(variables);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });

    m_process.start(QDir::isAbsolutePath(name) ? name : ProgramPath(name), arguments);
    if (!m_process.waitForStarted(-1))
        throw std::runtime_error("cannot start " + name.toStdString());
}

Program::~Program()
{
    Kill();
}

int Program::Wait()
{
    const bool ended = WaitUntil([this] { return !IsRunning(); }, 5min);
    return ended && m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1;
}

int Program::Terminate()
{
    m_process.terminate();
    return Wait();
}

void Program::Kill()
{
    m_process.kill();
    m_process.waitForFinished(-1);
}

bool Program::IsRunning()
{
    m_process.waitForFinished(0);
    return m_process.state() != QProcess::NotRunning;
}

QString Program::Output()
{
    m_process.waitForReadyRead(0);
    return QString::fromUtf8(m_output += m_process.readAll());
}

} // namespace velmora::test
