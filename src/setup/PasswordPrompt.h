#pragma once

#include <QString>

namespace velmora::setup {

/// The value of VELMORA_PASSWORD, else what is typed twice, unseen, on the terminal. Throws when there is neither.
QString ReadNewPassword(const QString& login);

} // namespace velmora::setup
