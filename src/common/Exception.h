#pragma once

#include <QString>

#include <stdexcept>

namespace velmora {
inline namespace VLMLIB_EXCEPTION {

/// The failure of anything in the suite: a text for the user, and a number (an `errno`, an engine's code, or 0).
class VLMCommonException : public std::runtime_error
{
public:
    explicit VLMCommonException(const QString& message, int code = 0);

    const QString& GetMessage() const { return m_message; }
    int GetCode() const { return m_code; }

private:
    QString m_message;
    int m_code;
};

} // namespace VLMLIB_EXCEPTION

/// The text of any exception, ours or the standard library's.
QString ErrorText(const std::exception& error);

} // namespace velmora
