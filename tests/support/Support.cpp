#include "support/Support.h"

#include "common/Exception.h"
#include "common/Files.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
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
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return server.serverPort();
}

} // namespace velmora::test
