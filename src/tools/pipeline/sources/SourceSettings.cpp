#include "tools/pipeline/sources/SourceSettings.h"

#include "tools/base/VLMProfile.h"

#include <QRegularExpression>

#include <algorithm>
#include <span>

namespace velmora {
namespace {

// Each in the order of its enumeration.
constexpr const char* ProtocolNames[] = {"COM", "TCP", "FILE"};
constexpr const char* ParityNames[] = {"NONE", "ODD", "EVEN", "MARK", "SPACE"};
constexpr const char* StopBitsNames[] = {"1", "1.5", "2"};

template <typename Enum>
std::optional<Enum> FromName(std::span<const char* const> names, const QString& text)
{
    const auto found = std::ranges::find(names, text.toUpper());
    return found == names.end() ? std::nullopt : std::optional(Enum(found - names.begin()));
}

/// The first name stands in for a value that has none.
template <typename Enum>
const char* ToName(std::span<const char* const> names, Enum value)
{
    return std::size_t(value) < names.size() ? names[std::size_t(value)] : names.front();
}

int ValidBaudRate(int rate)
{
    return std::ranges::count(ComSettings::BaudRates, rate) > 0 ? rate : ComSettings().baudRate;
}

int ValidDataBits(int bits)
{
    return bits >= 5 && bits <= 8 ? bits : ComSettings().dataBits;
}

} // namespace

std::optional<ConnectionType> ParseProtocol(const QString& protocol)
{
    return protocol.isEmpty() ? ConnectionType::Com : FromName<ConnectionType>(ProtocolNames, protocol);
}

QString ProtocolName(ConnectionType type)
{
    return ToName(ProtocolNames, type);
}

ComSettings ComSettings::Load(VLMProfile& profile)
{
    profile.SetSection(DeviceSection);
    return {.portName = profile.GetParam("ComPortName"),
            .baudRate = ValidBaudRate(profile.GetLongParam("ComPortBaudRate")),
            .parity = FromName<Parity>(ParityNames, profile.GetParam("ComPortParity")).value_or(Parity::None),
            .stopBits = FromName<StopBits>(StopBitsNames, profile.GetParam("ComPortStopBit")).value_or(StopBits::One),
            .dataBits = ValidDataBits(profile.GetLongParam("ComPortDataBit")),
            .dtrDsr = profile.GetBoolParam("ComPortDtrDsr"),
            .rtsCts = profile.GetBoolParam("ComPortRtsCts")};
}

void ComSettings::Save(VLMProfile& profile) const
{
    profile.SetSection(DeviceSection);
    profile.SetParam("ComPortName", portName);
    profile.SetParam("ComPortBaudRate", ValidBaudRate(baudRate));
    profile.SetParam("ComPortParity", ToName(ParityNames, parity));
    profile.SetParam("ComPortStopBit", ToName(StopBitsNames, stopBits));
    profile.SetParam("ComPortDataBit", ValidDataBits(dataBits));
    profile.SetParam("ComPortDtrDsr", dtrDsr);
    profile.SetParam("ComPortRtsCts", rtsCts);
}

QString ComSettings::DevicePath() const
{
    const QRegularExpression comName("^COM([1-9][0-9]{0,2})$", QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comName.match(portName);
    return match.hasMatch() ? QString("/dev/ttyS%1").arg(match.captured(1).toInt() - 1) : portName;
}

TcpSettings TcpSettings::Load(VLMProfile& profile)
{
    const TcpSettings defaults;
    profile.SetSection(DeviceSection);
    return {.host = profile.GetTextOr("TcpHost", defaults.host),
            .port = profile.GetLongParam("TcpPort", defaults.port),
            .login = profile.GetParam("TcpLogin"),
            .password = profile.GetParam("TcpPassword")};
}

void TcpSettings::Save(VLMProfile& profile) const
{
    profile.SetSection(DeviceSection);
    profile.SetParam("TcpHost", host);
    profile.SetParam("TcpPort", port);
    profile.SetParam("TcpLogin", login);
    profile.SetParam("TcpPassword", password);
}

FileSettings FileSettings::Load(VLMProfile& profile)
{
    const FileSettings defaults;
    profile.SetSection(DeviceSection);
    return {.inDir = profile.GetTextOr("FileInDir", defaults.inDir),
            .workDir = profile.GetTextOr("FileWorkDir", defaults.workDir),
            .outDir = profile.GetTextOr("FileOutDir", defaults.outDir),
            .scanPeriod = seconds(profile.GetLongParam("FileScanPeriod", int(defaults.scanPeriod.count())))};
}

void FileSettings::Save(VLMProfile& profile) const
{
    profile.SetSection(DeviceSection);
    profile.SetParam("FileInDir", inDir);
    profile.SetParam("FileWorkDir", workDir);
    profile.SetParam("FileOutDir", outDir);
    profile.SetParam("FileScanPeriod", int(scanPeriod.count()));
}

} // namespace velmora
