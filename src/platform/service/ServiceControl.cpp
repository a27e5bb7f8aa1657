#include "platform/service/ServiceControl.h"

#include "common/Exception.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QEventLoop>

#include <cerrno>

namespace velmora {
namespace {

constexpr const char* Systemd = "org.freedesktop.systemd1";
/// Time enough to type an administrator's password.
constexpr int PrivilegedCallLimitMs = 120'000;
constexpr int QueryLimitMs = 5'000;

VLMCommonException FailureOf(const QDBusMessage& reply)
{
    const QDBusError::ErrorType type = QDBusError(reply).type();
    if (type == QDBusError::Disconnected || type == QDBusError::ServiceUnknown ||
        reply.errorName().startsWith("org.freedesktop.DBus.Error.Spawn."))
        return VLMCommonException("Управление сервером недоступно: на этом компьютере не работает systemd.", ENOSYS);
    if (type == QDBusError::AccessDenied || reply.errorName().endsWith(".InteractiveAuthorizationRequired"))
        return VLMCommonException("Ошибка доступа к менеджеру управления компьютером. Требуются права администратора.",
                                  EACCES);
    return VLMCommonException(reply.errorMessage(), EIO);
}

/// The first value of the reply.
QVariant Call(const QDBusConnection& bus, QDBusMessage request, const QVariantList& arguments, QDBus::CallMode mode)
{
    const bool privileged = mode == QDBus::BlockWithGui;
    request.setArguments(arguments);
    request.setInteractiveAuthorizationAllowed(privileged);
    QDBusPendingCall pending = bus.asyncCall(request, privileged ? PrivilegedCallLimitMs : QueryLimitMs);
    if (privileged)
    {
        // The window goes on painting while an administrator types a password. A watcher, unlike QDBus::BlockWithGui,
        // also hears of a reply that came before it was made, so the wait ends, at the latest with the limit's error.
        const QDBusPendingCallWatcher watcher(pending);
        QEventLoop wait;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &wait, &QEventLoop::quit);
        if (!pending.isFinished())
            wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    pending.waitForFinished();
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage)
        throw FailureOf(reply);
    return reply.arguments().value(0);
}

} // namespace

ServiceControl::ServiceControl(const QString& name, QDBusConnection bus)
    : m_bus(std::move(bus))
    , m_unit(name + ".service")
{
    m_unitPath = CallManager("LoadUnit", {m_unit}, QDBus::Block).value<QDBusObjectPath>().path();
    if (UnitProperty("LoadState") == "not-found")
        throw VLMCommonException("На локальном компьютере сервер не найден.", ENOENT);
}

bool ServiceControl::IsRunning() const
{
    return UnitProperty("ActiveState") == "active";
}

void ServiceControl::Start()
{
    CallManager("StartUnit", {m_unit, "replace"}, QDBus::BlockWithGui);
}

void ServiceControl::Stop()
{
    CallManager("StopUnit", {m_unit, "replace"}, QDBus::BlockWithGui);
}

bool ServiceControl::IsEnabled() const
{
    return CallManager("GetUnitFileState", {m_unit}, QDBus::Block).toString() == "enabled";
}

void ServiceControl::SetEnabled(bool enabled)
{
    constexpr bool untilReboot = false;
    constexpr bool replaceLinks = false;
    if (enabled)
        CallManager("EnableUnitFiles", {QStringList{m_unit}, untilReboot, replaceLinks}, QDBus::BlockWithGui);
    else
        CallManager("DisableUnitFiles", {QStringList{m_unit}, untilReboot}, QDBus::BlockWithGui);
}

QVariant ServiceControl::CallManager(const QString& method, const QVariantList& arguments, QDBus::CallMode mode) const
{
    const auto request = QDBusMessage::createMethodCall(Systemd, "/org/freedesktop/systemd1",
                                                        "org.freedesktop.systemd1.Manager", method);
    return Call(m_bus, request, arguments, mode);
}

QString ServiceControl::UnitProperty(const QString& name) const
{
    const auto request = QDBusMessage::createMethodCall(Systemd, m_unitPath, "org.freedesktop.DBus.Properties", "Get");
    const QVariant value = Call(m_bus, request, {"org.freedesktop.systemd1.Unit", name}, QDBus::Block);
    return value.value<QDBusVariant>().variant().toString();
}

} // namespace velmora
