#pragma once

#include "phone/ClientSettings.h"
#include "phone/CtiCall.h"
#include "phone/ui/ListCtrl.h"

namespace velmora::phone {

using CallListCtrl = ListCtrl<CCtiCall>;

/// The text of a column that runs with the server's clock.
inline auto Ticking(const ClientSettings& settings, QString (CCtiCall::*text)(DateTime) const)
{
    return [&settings, text](const CCtiCall& call) { return (call.*text)(settings.GetServerTime()); };
}

} // namespace velmora::phone
