#pragma once

#include <QFile>

namespace velmora {

/// Keeps a second process from doing the same job. The system lets go of it when the process ends, however it ends.
class InstanceLock
{
public:
    /// Throws when the file can't be created.
    explicit InstanceLock(const QString& path);

    /// False when another process has it.
    bool IsHeld() const { return m_held; }

private:
    QFile m_file;
    bool m_held = false;
};

} // namespace velmora
