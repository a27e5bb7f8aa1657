#pragma once

#include <QString>

#include <chrono>

namespace velmora {

/// The systemd unit that keeps one of our servers running.
struct SystemdUnit
{
    /// Without ".service".
    QString name;
    QString description;
    QString program;
    QString dataDir;
    QString account;
    /// Another unit that must be up first; may be empty.
    QString dependency;
    std::chrono::seconds stopTimeout{90};

    /// Throws when a value could not stand in a unit file.
    QString Text() const;
    /// Writes the unit, neither enabled nor started. Throws.
    void Install() const;

    /// Stops, disables and deletes the unit; nothing happens when there is none. Throws.
    static void Remove(const QString& name);
    /// In /etc/systemd/system, or in VELMORA_UNIT_DIR for a system image that is being prepared.
    static QString Path(const QString& name);
};

} // namespace velmora
