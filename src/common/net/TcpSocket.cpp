#include "common/net/TcpSocket.h"

#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <limits>
#include <utility>

namespace velmora {
namespace {

constexpr milliseconds Forever = milliseconds::max();

sockaddr_in ParseEndpoint(const QString& address, int port)
{
    sockaddr_in endpoint{.sin_family = AF_INET, .sin_port = htons(quint16(port))};
    if (::inet_pton(AF_INET, qPrintable(address.trimmed()), &endpoint.sin_addr) != 1)
        throw CVLMSocketException(QString("Неверный IP-адрес '%1'.").arg(address), EINVAL);
    if (port < 1 || port > std::numeric_limits<quint16>::max())
        throw CVLMSocketException(QString("Неверный номер порта %1.").arg(port), EINVAL);
    return endpoint;
}

/// Throws unless the call that has just failed only has to be made again.
void ThrowUnlessTransient()
{
    if (errno != EINTR && errno != EAGAIN)
        throw CVLMSocketException(errno);
}

} // namespace

bool IsIpv4Address(const QString& text)
{
    in_addr address{};
    return ::inet_pton(AF_INET, qPrintable(text.trimmed()), &address) == 1;
}

CVLMSocketException::CVLMSocketException(int code)
    : VLMCommonException(qt_error_string(code), code)
{}

void CTcpSocket::Connect(const QString& address, int port, milliseconds timeout)
{
    const sockaddr_in endpoint = ParseEndpoint(address, port);
    Close();
    m_timeout = timeout;
    m_telnet = {};
    m_handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_handle < 0)
        throw CVLMSocketException(errno);

    int error = ::connect(m_handle, reinterpret_cast<const sockaddr*>(&endpoint), sizeof endpoint) == 0 ? 0 : errno;
    bool isAnswered = true;
    if (error == EINPROGRESS)
    {
        error = ETIMEDOUT;
        socklen_t size = sizeof error;
        isAnswered = WaitFor(POLLOUT, timeout);
        if (isAnswered)
            ::getsockopt(m_handle, SOL_SOCKET, SO_ERROR, &error, &size);
    }
    if (error != 0)
    {
        Close();
        // The log of a link that never comes up says what it has tried.
        const QString reason = isAnswered ? qt_error_string(error) : QString("нет ответа");
        throw CVLMSocketException(
            QString("Ошибка подключения к %1:%2: %3").arg(address.trimmed()).arg(port).arg(reason), error);
    }
}

void CTcpSocket::Send(QByteArrayView bytes)
{
    if (m_handle < 0)
        throw CVLMSocketException("Send error. Socket is closed.");
    while (!bytes.isEmpty())
    {
        if (!WaitFor(POLLOUT, m_timeout))
            throw CVLMSocketException(ETIMEDOUT);
        if (const ssize_t sent = ::send(m_handle, bytes.data(), bytes.size(), MSG_NOSIGNAL); sent >= 0)
            bytes = bytes.sliced(sent);
        else
            ThrowUnlessTransient();
    }
}

bool CTcpSocket::WaitForData(milliseconds timeout)
{
    return WaitFor(POLLIN, timeout);
}

qsizetype CTcpSocket::BytesAvailable() const
{
    int count = 0;
    if (::ioctl(m_handle, FIONREAD, &count) != 0)
        throw CVLMSocketException(errno);
    return count;
}

QByteArray CTcpSocket::Receive(qsizetype maxSize)
{
    QByteArray block(maxSize, Qt::Uninitialized);
    ssize_t received = 0;
    while ((received = ::recv(m_handle, block.data(), block.size(), 0)) < 0)
    {
        ThrowUnlessTransient();
        WaitForData(Forever);
    }
    block.truncate(received);
    return block;
}

void CTcpSocket::Shutdown(Side side) noexcept
{
    ::shutdown(m_handle, side == Side::Send ? SHUT_WR : SHUT_RDWR);
}

void CTcpSocket::Close() noexcept
{
    if (m_handle >= 0)
        ::close(std::exchange(m_handle, -1));
}

bool CTcpSocket::WaitFor(short events, milliseconds timeout)
{
    const QDeadlineTimer deadline(timeout);
    pollfd request{.fd = m_handle, .events = events};
    int ready = 0;
    while ((ready = ::poll(&request, 1, int(deadline.remainingTime()))) < 0)
        ThrowUnlessTransient();
    return ready > 0;
}

} // namespace velmora
