#pragma once

#include "common/DateTime.h"
#include "tools/pipeline/core/CallCodes.h"

#include <QString>

#include <array>
#include <optional>

// The settings of the three data sources. All of them live in the section "Device" of a connection's profile, which
// `Load` and `Save` make current. Saving the file is the caller's business.
namespace velmora {

class VLMProfile;

inline constexpr const char* DeviceSection = "Device";

/// "COM", "TCP" or "FILE" in any case; the empty text is "COM".
std::optional<ConnectionType> ParseProtocol(const QString& protocol);
QString ProtocolName(ConnectionType type);

struct ComSettings
{
    enum class Parity
    {
        None,
        Odd,
        Even,
        Mark,
        Space,
    };
    enum class StopBits
    {
        One,
        OneAndHalf,
        Two,
    };
    /// Any other rate is read and saved as the default.
    static constexpr std::array BaudRates{1200,  2400,  4800,  9600,   14400,  19200,
                                          38400, 56000, 57600, 115200, 128000, 256000};

    /// A device's path, or "COM1" for /dev/ttyS0 and so on.
    QString portName;
    int baudRate = 9600;
    Parity parity = Parity::None;
    StopBits stopBits = StopBits::One;
    /// 5 to 8.
    int dataBits = 8;
    bool dtrDsr = false;
    bool rtsCts = false;

    bool operator==(const ComSettings&) const = default;

    static ComSettings Load(VLMProfile& profile);
    void Save(VLMProfile& profile) const;
    QString DevicePath() const;
};

struct TcpSettings
{
    /// A dotted IPv4 address.
    QString host = "127.0.0.1";
    int port = 23;
    /// Empty when the exchange asks for none.
    QString login;
    QString password;

    bool operator==(const TcpSettings&) const = default;

    static TcpSettings Load(VLMProfile& profile);
    void Save(VLMProfile& profile) const;
};

/// A folder that is not absolute lies under the data folder.
struct FileSettings
{
    /// May end in a file mask, such as "*.csv".
    QString inDir = "cdr_in";
    QString workDir = "cdr_work";
    QString outDir = "cdr_out";
    seconds scanPeriod = 30s;

    bool operator==(const FileSettings&) const = default;

    static FileSettings Load(VLMProfile& profile);
    void Save(VLMProfile& profile) const;
};

} // namespace velmora
