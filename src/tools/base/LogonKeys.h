#pragma once

namespace velmora {

/// Where the section "connection" of a profile keeps a login and its scrambled password.
struct LogonKeys
{
    const char* login;
    const char* password;
};

inline constexpr LogonKeys LastLogon{"Login", "Password"};
/// The services start with the saved logon of the same profile. When somebody else logs on to a desktop, that logon
/// moves to these keys, until the control panel saves another.
inline constexpr LogonKeys ServiceLogon{"ServiceLogin", "ServicePassword"};

} // namespace velmora
