#pragma once

#include "tools/pipeline/sources/SourceSettings.h"
#include "tools/pipeline/sources/VLMStreamDataSource.h"

class QSerialPort;

namespace velmora {

/// Reads OEM text from a serial port or a pseudo-terminal. A port that is unplugged breaks the connection. A stop reads
/// on until the port has been quiet for `QuietTime`, for `DrainLimit` at most.
class VLMComDataSource final : public CVLMStreamDataSource
{
public:
    VLMComDataSource(const DataSourceContext& context, ComSettings settings);
    ~VLMComDataSource() override;

private:
    void OpenConnection() override;
    void CloseDevice() noexcept override;
    std::optional<QByteArray> ReadBlock(milliseconds timeout) override;
    qsizetype ArrivedBytes() const override;
    QString Decode(QByteArrayView line) const override;

    bool Configure();
    [[noreturn]] void Fail(const QString& context) const;

    const ComSettings m_settings;
    std::unique_ptr<QSerialPort> m_port;
};

} // namespace velmora
