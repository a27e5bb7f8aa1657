#pragma once

#include "common/db/DbConnection.h"

#include <QTemporaryDir>

namespace velmora::test {

/// A new installation in a temporary folder, as `vlmsetup init` makes it, on either engine.
///
/// While it lives the process is logged on to its database as "admin", VLMSettings has its folders, and the environment
/// (VELMORA_DATA_DIR, XDG_CONFIG_HOME) leads CAppEnvironment and every started program to it. One at a time.
class TestInstallation
{
public:
    static constexpr const char* AdminPassword = "па'роль;1";

    explicit TestInstallation(DbKind kind = DbKind::Sqlite);
    ~TestInstallation();
    Q_DISABLE_COPY_MOVE(TestInstallation)

    /// The calling thread's connection.
    DbConnection& Db() const;
    const DbAddress& Address() const { return m_address; }
    /// With a trailing slash.
    QString DataDir() const;
    /// A path in a scratch folder that goes away with the installation.
    QString TempPath(const QString& name) const;

    /// Adds a user who holds these access functions; returns its id.
    int AddUser(const QString& login, const QString& password, std::initializer_list<int> functions = {}) const;

private:
    QTemporaryDir m_root;
    DbAddress m_address;
};

} // namespace velmora::test
