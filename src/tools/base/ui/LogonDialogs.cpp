#include "tools/base/ui/LogonDialogs.h"

#include "tools/base/ui/ChangePasswordDialog.h"
#include "tools/base/ui/LoginDialog.h"
#include "tools/base/ui/SelectDbDialog.h"

#include <QApplication>

namespace velmora {

namespace {

template <typename Dialog>
bool EndsWithOk(VLMConnectionManager& manager)
{
    return Dialog(QApplication::activeWindow(), manager).exec() == QDialog::Accepted;
}

} // namespace

bool LogonDialogs::SelectDb(VLMConnectionManager& manager)
{
    return EndsWithOk<SelectDbDialog>(manager);
}

bool LogonDialogs::EnterPassword(VLMConnectionManager& manager)
{
    return EndsWithOk<LoginDialog>(manager);
}

bool LogonDialogs::ChangePassword(VLMConnectionManager& manager)
{
    return EndsWithOk<ChangePasswordDialog>(manager);
}

} // namespace velmora
