#include "platform/service/SystemdUnit.h"

#include "common/Exception.h"
#include "common/Files.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace velmora {

namespace {

constexpr const char* UnitDirVariable = "VELMORA_UNIT_DIR";

QString Quoted(QString value)
{
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw VLMCommonException(QString("Недопустимый путь: '%1'").arg(value));
    return u'"' + value.replace(u'\\', "\\\\").replace(u'"', "\\\"").replace(u'%', "%%") + u'"';
}

QString DependencyUnit(const QString& name)
{
    if (!QRegularExpression(R"(\A[\w:.@-]+\z)").match(name).hasMatch())
        throw VLMCommonException(QString("Недопустимое имя службы: '%1'").arg(name));
    return QRegularExpression(R"(\.(service|target|socket|mount)$)").match(name).hasMatch() ? name : name + ".service";
}

/// Does nothing where systemd is not running our units.
void Systemctl(const QStringList& arguments, const char* failure)
{
    if (qEnvironmentVariableIsSet(UnitDirVariable) || !QDir("/run/systemd/system").exists())
        return;
    if (QProcess::execute("systemctl", arguments) != 0)
        throw VLMCommonException(failure);
}

} // namespace

QString SystemdUnit::Text() const
{
    const QString needed = "network-online.target" + (dependency.isEmpty() ? "" : u' ' + DependencyUnit(dependency));
    return QString(R"([Unit]
Description=%1
Wants=%2
After=%2
# The database may be away for longer than any limit.
StartLimitIntervalSec=0

[Service]
ExecStart=%3 -Foreground
Environment=%4
User=%5
# Serial ports and the line printer.
SupplementaryGroups=dialout lp
UMask=0007
NoNewPrivileges=yes
Restart=on-failure
RestartSec=5
# What it has read is stored before it ends.
TimeoutStopSec=%6

[Install]
WantedBy=multi-user.target
)")
        .arg(description, needed, Quoted(program), Quoted("VELMORA_DATA_DIR=" + dataDir), account)
        .arg(stopTimeout.count());
}

void SystemdUnit::Install() const
{
    ReplaceFile(Path(name), Text().toUtf8());
    Systemctl({"daemon-reload"}, "Could not open Service Manager");
}

void SystemdUnit::Remove(const QString& name)
{
    if (!FileExists(Path(name)))
        return;
    Systemctl({"disable", "--now", name + ".service"}, "Could not stop service");
    if (!QFile::remove(Path(name)))
        throw VLMCommonException("Could not delete service");
    Systemctl({"daemon-reload"}, "Could not open Service Manager");
}

QString SystemdUnit::Path(const QString& name)
{
    return AsFolder(qEnvironmentVariable(UnitDirVariable, "/etc/systemd/system")) + name + ".service";
}

} // namespace velmora
