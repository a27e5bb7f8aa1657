#include "common/Exception.h"

namespace velmora {

VLMCommonException::VLMCommonException(const QString& message, int code)
    : std::runtime_error(message.trimmed().toStdString())
    , m_message(message.trimmed())
    , m_code(code)
{}

QString ErrorText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace velmora
