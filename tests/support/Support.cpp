#include "support/Support.h"

#include "common/Exception.h"
#include "common/Files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QRandomGenerator>
#include <QTcpServer>

#include <thread>

namespace velmora::test {

bool WaitUntil(const std::function<bool()>& condition, milliseconds limit)
{
    for (const QDeadlineTimer deadline(limit); !condition(); std::this_thread::sleep_for(2ms))
    {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

QString ThrownText(const std::function<void()>& action)
{
    try
    {
        action();
        return "(nothing thrown)";
    }
    catch (const std::exception& error)
    {
        return ErrorText(error);
    }
}

QString SourcePath(const QString& relative)
{
    return VELMORA_SOURCE_DIR "/" + relative;
}

QString ProgramPath(const QString& relative)
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../bin") + u'/' + relative;
}

void WriteFile(const QString& path, QByteArrayView content)
{
    CreateDirPath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.data(), content.size()) != content.size())
        throw VLMCommonException("cannot write " + path);
}

quint16 FreePort()
{
    // Below the range that the system hands out to connecting sockets: a port from there can be taken by any client
    // on the machine between this check and the moment the test's server listens on it.
    for (;;)
    {
        const auto port = static_cast<quint16>(QRandomGenerator::system()->bounded(12'000, 32'000));
        if (QTcpServer().listen(QHostAddress::LocalHost, port))
            return port;
    }
}

} // namespace velmora::test
