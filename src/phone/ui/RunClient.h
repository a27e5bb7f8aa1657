#pragma once

namespace velmora::phone {

/// The whole life of TeskPhone, from the logon to the saving of its settings; returns the exit code.
int RunClient();

} // namespace velmora::phone
