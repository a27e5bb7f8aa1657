#include "support/Program.h"

#include "support/Support.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace velmora::test {
namespace {

/// The variables of this process, with `added` ("NAME=value") in place of those of the same names.
std::vector<QByteArray> Environment(const QStringList& added)
{
    std::vector<QByteArray> variables;
    for (char** entry = environ; *entry; ++entry)
    {
        const QByteArray variable(*entry);
        const QByteArray name = variable.left(variable.indexOf('=') + 1);
        if (std::ranges::none_of(added, [&](const QString& other) { return other.toUtf8().startsWith(name); }))
            variables.push_back(variable);
    }
    for (const QString& entry : added)
        variables.push_back(entry.toUtf8());
    return variables;
}

std::vector<char*> Pointers(std::vector<QByteArray>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (QByteArray& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

Program::Program(const QString& name, const QStringList& arguments, const QStringList& environment)
    : m_path(QDir::isAbsolutePath(name) ? name : ProgramPath(name))
{
    if (!QFileInfo(m_path).isExecutable())
        throw std::runtime_error("cannot start " + name.toStdString());

    // setpriv gives the program the signal that ends it with this process, and then becomes it.
    std::vector<QByteArray> words{"setpriv", "--pdeathsig", "KILL", "--", QFile::encodeName(m_path)};
    for (const QString& argument : arguments)
        words.push_back(argument.toUtf8());
    std::vector<QByteArray> variables = Environment(environment);

    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make a pipe for " + name.toStdString());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDERR_FILENO);
    const int failure =
        ::posix_spawnp(&m_pid, "setpriv", &actions, nullptr, Pointers(words).data(), Pointers(variables).data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    m_output = ends[0];
    if (failure != 0)
    {
        ::close(m_output);
        throw std::runtime_error("cannot start " + name.toStdString() + ": " + std::strerror(failure));
    }

    ::fcntl(m_output, F_SETFL, ::fcntl(m_output, F_GETFL) | O_NONBLOCK);
    m_outputReady = std::make_unique<QSocketNotifier>(m_output, QSocketNotifier::Read);
    QObject::connect(m_outputReady.get(), &QSocketNotifier::activated, [this] { Drain(); });
}

Program::~Program()
{
    Kill();
    m_outputReady.reset();
    ::close(m_output);
}

void Program::Drain()
{
    char buffer[65536];
    for (;;)
    {
        const ssize_t count = ::read(m_output, buffer, sizeof buffer);
        if (count > 0)
            m_written.append(buffer, count);
        else if (count < 0 && errno == EINTR)
            continue;
        else
        {
            // At the end the notifier would report the closed pipe for ever.
            if (count == 0 && m_outputReady)
                m_outputReady->setEnabled(false);
            return;
        }
    }
}

void Program::Reap(int options)
{
    if (m_exitCode)
        return;
    int status = 0;
    pid_t ended = 0;
    do
        ended = ::waitpid(m_pid, &status, options);
    while (ended < 0 && errno == EINTR);
    if (ended == m_pid)
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    else if (ended < 0)
        m_exitCode = -1;
}

int Program::Wait()
{
    const bool ended = WaitUntil([this] { return !IsRunning(); }, 5min);
    return ended ? *m_exitCode : -1;
}

int Program::Terminate()
{
    if (IsRunning())
        ::kill(m_pid, SIGTERM);
    return Wait();
}

void Program::Kill()
{
    if (!IsRunning())
        return;
    ::kill(m_pid, SIGKILL);
    Reap(0);
    Drain();
}

bool Program::IsRunning()
{
    Drain();
    Reap(WNOHANG);
    return !m_exitCode;
}

QString Program::Output()
{
    Drain();
    return QString::fromUtf8(m_written);
}

} // namespace velmora::test
