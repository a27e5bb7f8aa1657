#pragma once

#include "vlmsrv/Chain.h"
#include "vlmsrv/api/Records.h"

namespace velmora::server {

/// The connection to one exchange: its running chain, and the row and the profile that it was made from.
/// It belongs to the main thread.
class VLMDevConnection
{
public:
    /// Starts the chain.
    VLMDevConnection(VLMDevice device, const VLMProfile& profile);

    CChain& Chain() { return m_chain; }
    /// Without a path.
    ConnectionState State() const;
    /// Throws when the chain has none.
    VLMFileLog& ErrorLog() const;

    /// The row as it is now. Throws.
    VLMDevice LoadDevice() const;
    /// Throws, and then the chain goes on as it was.
    void SaveDevice(VLMDevice device);
    /// True when something that was saved takes effect only in a new chain.
    bool IsNeedRestart();

    /// Both work on the file as it is now, so that what was edited by hand stays. They throw.
    DataSources LoadSources() const;
    void SaveSources(const DataSources& sources);

private:
    void TakeFoundDateFormat();

    const QString m_profilePath;
    /// What the chain runs with.
    VLMDevice m_running;
    VLMDevice m_saved;
    CChain m_chain;
};

/// Reads a device profile and makes "Device" its current section. Throws.
VLMProfile ReadDeviceProfile(const QString& path);

} // namespace velmora::server
