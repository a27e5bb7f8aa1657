#include "tools/pipeline/sources/VLMTcpDataSource.h"

#include "common/CodePage.h"

namespace velmora {
namespace {

constexpr seconds SocketTimeout = 5s;
constexpr const char* LoginPrompt = "-";
constexpr const char* PasswordPrompt = "Enter Password:";

} // namespace

VLMTcpDataSource::VLMTcpDataSource(const DataSourceContext& context, TcpSettings settings)
    : CVLMStreamDataSource(ConnectionType::Tcp,
                           {"TcpDataSource", "Ошибка подключения по сокету.", "Ошибка при работе с сокетом."}, context)
    , m_settings(std::move(settings))
{}

void VLMTcpDataSource::OpenConnection()
{
    m_socket.Connect(m_settings.host, m_settings.port, SocketTimeout);
    m_dialogue = m_settings.login.isEmpty() ? Dialogue::Over : Dialogue::AwaitingPrompt;
    if (m_dialogue == Dialogue::Over)
        Answer([&] { m_socket.Send("\r"); });

    const std::lock_guard lock(m_stopMutex);
    m_connected = true;
    m_graceEnd = IsStopRequested() ? std::optional(Clock::Monotonic()) : std::nullopt;
}

void VLMTcpDataSource::CloseDevice() noexcept
{
    const std::lock_guard lock(m_stopMutex);
    m_connected = false;
    m_socket.Close();
}

void VLMTcpDataSource::OnThreadStop()
{
    const std::lock_guard lock(m_stopMutex);
    if (!m_connected || m_graceEnd)
        return;
    m_graceEnd = Clock::Monotonic() + CloseGrace;
    m_socket.Shutdown(CTcpSocket::Side::Send);
}

std::optional<QByteArray> VLMTcpDataSource::ReadBlock(milliseconds timeout)
{
    // The exchange counts what has reached us as delivered. After the grace, what comes is read until nothing more
    // does, and the socket closes at once, before the tree's last commit, which would leave more to arrive unread.
    if (const std::optional<Clock::Tick> graceEnd = GraceEnd(); graceEnd && Clock::Monotonic() >= *graceEnd)
    {
        if (!m_socket.WaitForData(QuietTime))
        {
            CloseDevice();
            return std::nullopt;
        }
        timeout = 0ms;
    }
    if (!m_socket.WaitForData(timeout))
        return QByteArray();

    const QByteArray block = m_socket.Receive(BlockSize);
    if (block.isEmpty())
        return std::nullopt;
    if (!TelnetOptions::IsCommandBlock(block))
        return block;

    QByteArray text = m_socket.ProcessTelnet(block);
    Answer([&] { m_socket.FlushTelnetReplies(); });
    return text;
}

QString VLMTcpDataSource::Decode(QByteArrayView line) const
{
    return FromAnsi(line);
}

void VLMTcpDataSource::OnText(const QByteArray& pending, bool isNewLine)
{
    if (m_dialogue == Dialogue::LoginSent && isNewLine)
        m_dialogue = Dialogue::AwaitingPrompt;
    if (m_dialogue != Dialogue::AwaitingPrompt)
        return;

    if (pending == LoginPrompt)
    {
        Answer([&] { m_socket.Send(ToAnsi(m_settings.login) + '\r'); });
        m_dialogue = Dialogue::LoginSent;
    }
    else if (pending == PasswordPrompt)
    {
        Answer([&] { m_socket.Send(ToAnsi(m_settings.password) + '\r'); });
        m_dialogue = Dialogue::Over;
    }
}

std::optional<Clock::Tick> VLMTcpDataSource::GraceEnd() const
{
    const std::lock_guard lock(m_stopMutex);
    return m_graceEnd;
}

/// When either side has hung up nobody needs the answer, but records may still wait to be read.
void VLMTcpDataSource::Answer(const std::function<void()>& send)
{
    try
    {
        send();
    }
    catch (const CVLMSocketException& error)
    {
        if (error.GetCode() != EPIPE && error.GetCode() != ECONNRESET)
            throw;
    }
}

} // namespace velmora
