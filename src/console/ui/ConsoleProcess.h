#pragma once

namespace velmora {
class CAppEnvironment;
}

namespace velmora::console {

/// Reads the profiles, logs on, and saves the password for the call server to log on with. False when the user gave
/// up; throws what else went wrong.
bool LogonToDatabase(CAppEnvironment& environment);

/// The control panel from its logon to "Выход"; the result is the exit code.
int RunConsole();

} // namespace velmora::console
