#pragma once

#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <stdlib.h>
#include <unistd.h>

// The exchange's end of a link, driven step by step from the test's thread.
namespace velmora::test {

class TcpExchange
{
public:
    TcpExchange() { m_server.listen(QHostAddress::LocalHost); }

    int Port() const { return m_server.serverPort(); }
    void StopListening() { m_server.close(); }

    void Accept()
    {
        ASSERT_TRUE(m_server.hasPendingConnections() || m_server.waitForNewConnection(Patience));
        m_peer = m_server.nextPendingConnection();
    }
    void Send(const QByteArray& bytes)
    {
        m_peer->write(bytes);
        while (m_peer->bytesToWrite() > 0 && m_peer->waitForBytesWritten(Patience))
            continue;
    }
    /// Waits for that many bytes, and gives all that have come.
    QByteArray Receive(qsizetype count)
    {
        while (m_peer->bytesAvailable() < count && m_peer->waitForReadyRead(Patience))
            continue;
        return m_peer->readAll();
    }
    void HangUp() { m_peer->close(); }
    int Descriptor() const { return int(m_peer->socketDescriptor()); }

private:
    static constexpr int Patience = 60'000;

    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
};

class PseudoTerminal
{
public:
    PseudoTerminal()
    {
        m_master.open(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC), QIODevice::WriteOnly | QIODevice::Unbuffered,
                      QFile::AutoCloseHandle);
        ::unlockpt(m_master.handle());
    }

    QString PortName() const { return ::ptsname(m_master.handle()); }
    int Descriptor() const { return m_master.handle(); }
    void Send(const QByteArray& bytes) { EXPECT_EQ(m_master.write(bytes), bytes.size()); }
    void Unplug() { m_master.close(); }

private:
    QFile m_master;
};

} // namespace velmora::test
