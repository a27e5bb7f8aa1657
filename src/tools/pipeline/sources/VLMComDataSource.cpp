#include "tools/pipeline/sources/VLMComDataSource.h"

#include "common/CodePage.h"
#include "common/Exception.h"

#include <QFileInfo>
#include <QSerialPort>

#include <sys/ioctl.h>

#include <cerrno>

namespace velmora {
namespace {

QSerialPort::Parity ToPortParity(ComSettings::Parity parity)
{
    switch (parity)
    {
    case ComSettings::Parity::Odd:
        return QSerialPort::OddParity;
    case ComSettings::Parity::Even:
        return QSerialPort::EvenParity;
    case ComSettings::Parity::Mark:
        return QSerialPort::MarkParity;
    case ComSettings::Parity::Space:
        return QSerialPort::SpaceParity;
    case ComSettings::Parity::None:
        break;
    }
    return QSerialPort::NoParity;
}

bool IsPseudoTerminal(const QString& path)
{
    return QFileInfo(path).canonicalFilePath().startsWith("/dev/pts/");
}

} // namespace

VLMComDataSource::VLMComDataSource(const DataSourceContext& context, ComSettings settings)
    : CVLMStreamDataSource(ConnectionType::Com,
                           {"ComDataSource", "Ошибка инициализации СОМ-порта.", "Ошибка при работе с COM-портом."},
                           context)
    , m_settings(std::move(settings))
{}

VLMComDataSource::~VLMComDataSource()
{
    StopAndWait();
}

void VLMComDataSource::OpenConnection()
{
    // An empty name would open the folder /dev itself.
    if (m_settings.portName.isEmpty())
        throw VLMCommonException("Ошибка открытия СОМ-порта: порт не указан");
    m_port = std::make_unique<QSerialPort>(m_settings.DevicePath());
    if (!m_port->open(QIODevice::ReadOnly))
        Fail("Ошибка открытия СОМ-порта");
    // Otherwise it takes all that the port has at each read.
    m_port->setReadBufferSize(BlockSize);
    if (!Configure())
        Fail("Ошибка инициализации СОМ-порта");
}

bool VLMComDataSource::Configure()
{
    // Linux has neither one and a half stop bits nor a DTR/DSR handshake: they become two bits and a raised DTR.
    const auto stopBits =
        m_settings.stopBits == ComSettings::StopBits::One ? QSerialPort::OneStop : QSerialPort::TwoStop;
    const auto flowControl = m_settings.rtsCts ? QSerialPort::HardwareControl : QSerialPort::NoFlowControl;
    if (!m_port->setBaudRate(m_settings.baudRate) || !m_port->setStopBits(stopBits) ||
        !m_port->setFlowControl(flowControl))
        return false;

    // It passes whole bytes, and refuses any other framing.
    if (IsPseudoTerminal(m_settings.DevicePath()))
        return true;
    if (!m_port->setDataBits(QSerialPort::DataBits(m_settings.dataBits)) ||
        !m_port->setParity(ToPortParity(m_settings.parity)))
        return false;

    // A port without modem lines serves all the same.
    m_port->setDataTerminalReady(true);
    if (!m_settings.rtsCts)
        m_port->setRequestToSend(true);
    return true;
}

void VLMComDataSource::CloseDevice() noexcept
{
    m_port.reset();
}

std::optional<QByteArray> VLMComDataSource::ReadBlock(milliseconds timeout)
{
    // After a stop, what has arrived is read until nothing more has.
    const bool isStopping = IsStopRequested();
    m_port->clearError();
    errno = 0;
    if (!m_port->waitForReadyRead(int((isStopping ? QuietTime : timeout).count())) &&
        m_port->error() != QSerialPort::TimeoutError)
    {
        // A port that hangs up reads nothing without a system error, and the port's text is then that of an earlier
        // call.
        if (errno == 0)
            throw VLMCommonException("Ошибка чтения данных из СОМ-порта: устройство отключено");
        Fail("Ошибка чтения данных из СОМ-порта");
    }
    QByteArray block = m_port->readAll();
    if (isStopping && block.isEmpty())
        return std::nullopt;
    return block;
}

qsizetype VLMComDataSource::ArrivedBytes() const
{
    int queued = 0;
    if (::ioctl(m_port->handle(), FIONREAD, &queued) != 0)
        queued = 0;
    return m_port->bytesAvailable() + queued;
}

QString VLMComDataSource::Decode(QByteArrayView line) const
{
    return FromOem(line);
}

void VLMComDataSource::Fail(const QString& context) const
{
    throw VLMCommonException(context + ": " + m_port->errorString());
}

} // namespace velmora
