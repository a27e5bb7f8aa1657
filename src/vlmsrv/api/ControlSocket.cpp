#include "vlmsrv/api/ControlSocket.h"

#include "common/Exception.h"
#include "common/Files.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace velmora::server {
namespace {

QByteArray Folder(const QString& dataDir)
{
    return QFile::encodeName(AsFolder(dataDir) + "run");
}

[[noreturn]] void Fail(const QByteArray& folder)
{
    const int code = errno;
    throw VLMCommonException(
        QString("Нет доступа к каталогу '%1': %2").arg(QFile::decodeName(folder), qt_error_string(code)), code);
}

} // namespace

void ControlSocket::PrepareFolder(const QString& dataDir)
{
    const QByteArray folder = Folder(dataDir);
    if (::mkdir(folder, S_IRWXU) != 0 && errno != EEXIST)
        Fail(folder);

    // Only root may give a folder away, and a group that is not the data folder's gets no rights.
    const QFileInfo data(dataDir);
    const bool hasDataGroup = ::chown(folder, data.ownerId(), data.groupId()) == 0 ||
                              ::chown(folder, -1, data.groupId()) == 0 ||
                              QFileInfo(QFile::decodeName(folder)).groupId() == data.groupId();
    const bool isOpenToOthers =
        QFileInfo(QFile::decodeName(folder)).permissions() & (QFile::ReadOther | QFile::ExeOther);
    if (::chmod(folder, hasDataGroup ? S_IRWXU | S_IRWXG : S_IRWXU) != 0 && isOpenToOthers)
        Fail(folder);
}

ControlSocket::ControlSocket(const QString& dataDir)
    : m_folder(::open(Folder(dataDir), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
{
    if (m_folder < 0)
        Fail(Folder(dataDir));
}

ControlSocket::~ControlSocket()
{
    ::close(m_folder);
}

QString ControlSocket::Address() const
{
    return QString("unix:path=/proc/self/fd/%1/vlmsrv.socket").arg(m_folder);
}

} // namespace velmora::server
