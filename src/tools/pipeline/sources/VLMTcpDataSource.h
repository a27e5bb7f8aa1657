#pragma once

#include "common/net/TcpSocket.h"
#include "tools/pipeline/sources/SourceSettings.h"
#include "tools/pipeline/sources/VLMStreamDataSource.h"

#include <functional>

namespace velmora {

/// Connects to an exchange, answers its Telnet negotiation and its prompts for login and password, and reads ANSI text.
///
/// A stop closes our sending side and reads on until the exchange hangs up too, or for `CloseGrace` at most. Then it
/// reads on until the link has been quiet for `QuietTime`, and closes it at once; all within `DrainLimit`.
class VLMTcpDataSource final : public CVLMStreamDataSource
{
public:
    static constexpr seconds CloseGrace = 2s;

    VLMTcpDataSource(const DataSourceContext& context, TcpSettings settings);
    ~VLMTcpDataSource() override { StopAndWait(); }

private:
    enum class Dialogue
    {
        AwaitingPrompt,
        /// The prompt that the login answered is still the pending line.
        LoginSent,
        Over,
    };

    void OpenConnection() override;
    void CloseDevice() noexcept override;
    void OnThreadStop() override;
    std::optional<QByteArray> ReadBlock(milliseconds timeout) override;
    qsizetype ArrivedBytes() const override { return m_socket.BytesAvailable(); }
    QString Decode(QByteArrayView line) const override;
    void OnText(const QByteArray& pending, bool isNewLine) override;

    /// Set by a stop.
    std::optional<Clock::Tick> GraceEnd() const;
    static void Answer(const std::function<void()>& send);

    const TcpSettings m_settings;
    CTcpSocket m_socket;
    Dialogue m_dialogue = Dialogue::Over;

    /// Guards what `OnThreadStop` touches: the two below, and the socket while it is connected.
    mutable std::mutex m_stopMutex;
    bool m_connected = false;
    std::optional<Clock::Tick> m_graceEnd;
};

} // namespace velmora
