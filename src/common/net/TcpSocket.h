#pragma once

#include "common/DateTime.h"
#include "common/Exception.h"
#include "common/net/TelnetOptions.h"

namespace velmora {

class CVLMSocketException : public VLMCommonException
{
public:
    using VLMCommonException::VLMCommonException;
    /// With the system's text for an `errno`.
    explicit CVLMSocketException(int code);
};

/// Whether the text is a dotted IPv4 address, the only form of host that `CTcpSocket` connects to.
bool IsIpv4Address(const QString& text);

/// A blocking IPv4 client socket for a thread without an event loop. Every failure is a CVLMSocketException.
/// It belongs to one thread, but another may call `Shutdown` while it is connected.
class CTcpSocket
{
public:
    enum class Side
    {
        Send,
        /// Also wakes a thread that waits for data, which then sees the end of the stream.
        Both,
    };

    CTcpSocket() = default;
    ~CTcpSocket() { Close(); }
    Q_DISABLE_COPY_MOVE(CTcpSocket)

    /// `address` is dotted; names are not looked up. `timeout` bounds the connecting, and later each `Send`. A failure
    /// to connect names the address and the port.
    void Connect(const QString& address, int port, milliseconds timeout);
    /// Sends all of it.
    void Send(QByteArrayView bytes);
    /// True when `Receive` would not wait.
    bool WaitForData(milliseconds timeout);
    /// The bytes that have arrived and are not yet received.
    qsizetype BytesAvailable() const;
    /// Waits for at least one byte. Empty when the peer has closed its side.
    QByteArray Receive(qsizetype maxSize);
    /// Does nothing when the connection is gone already.
    void Shutdown(Side side) noexcept;
    void Close() noexcept;

    /// Queues the answers to the block's Telnet commands, and returns the block without them.
    QByteArray ProcessTelnet(QByteArrayView block) { return m_telnet.Process(block); }
    void FlushTelnetReplies() { Send(m_telnet.TakeReplies()); }

private:
    bool WaitFor(short events, milliseconds timeout);

    int m_handle = -1;
    milliseconds m_timeout{};
    TelnetOptions m_telnet;
};

} // namespace velmora
