#pragma once

#include "tools/base/VLMConnectionManager.h"

class QWidget;

namespace velmora {

/// The logon's questions as modal dialogs over the active window.
class LogonDialogs : public ILogonDialogs
{
public:
    bool SelectDb(VLMConnectionManager& manager) override;
    bool EnterPassword(VLMConnectionManager& manager) override;
    /// True when the password was changed; the caller then saves the connection profile.
    bool ChangePassword(VLMConnectionManager& manager);
};

} // namespace velmora
