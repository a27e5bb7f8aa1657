#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariant>

namespace velmora {

/// Starts, stops and enables one systemd service through the manager's D-Bus interface. The system may ask the user
/// for an administrator's password; events are processed meanwhile.
///
/// A failure is a VLMCommonException with a text for the user. Its code is ENOSYS without systemd, ENOENT without the
/// service, EACCES when the user may not, and EIO otherwise.
class ServiceControl
{
public:
    /// Finds "NAME.service", or throws.
    explicit ServiceControl(const QString& name, QDBusConnection bus = QDBusConnection::systemBus());

    /// False while it is starting or stopping, too.
    bool IsRunning() const;
    /// Neither waits for the change.
    void Start();
    void Stop();

    /// Whether it starts with the system.
    bool IsEnabled() const;
    void SetEnabled(bool enabled);

private:
    QVariant CallManager(const QString& method, const QVariantList& arguments, QDBus::CallMode mode) const;
    QString UnitProperty(const QString& name) const;

    QDBusConnection m_bus;
    QString m_unit;
    QString m_unitPath;
};

} // namespace velmora
