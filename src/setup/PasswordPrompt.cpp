#include "setup/PasswordPrompt.h"

#include "common/Exception.h"

#include <QScopeGuard>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace velmora::setup {
namespace {

constexpr const char* PasswordVariable = "VELMORA_PASSWORD";

QString Ask(const QString& prompt)
{
    std::cerr << prompt.toStdString() << std::flush;
    std::string line;
    if (!std::getline(std::cin, line))
        throw VLMCommonException("Пароль не введен.");
    return QString::fromStdString(line);
}

} // namespace

QString ReadNewPassword(const QString& login)
{
    if (qEnvironmentVariableIsSet(PasswordVariable))
        return QString::fromUtf8(qgetenv(PasswordVariable));

    termios usual{};
    if (tcgetattr(STDIN_FILENO, &usual) != 0)
        throw VLMCommonException(QString("Нет терминала для ввода пароля: задайте его в %1.").arg(PasswordVariable));
    termios unseen = usual;
    unseen.c_lflag = (unseen.c_lflag & ~tcflag_t{ECHO}) | ECHONL;
    tcsetattr(STDIN_FILENO, TCSANOW, &unseen);
    const auto restore = qScopeGuard([&usual] { tcsetattr(STDIN_FILENO, TCSANOW, &usual); });

    QString password = Ask(QString("Пароль пользователя %1: ").arg(login));
    if (Ask("Пароль еще раз: ") != password)
        throw VLMCommonException("Пароли не совпадают.");
    return password;
}

} // namespace velmora::setup
