#pragma once

#include <QString>

#include <memory>

struct sqlite3;

namespace velmora::basetool {

/// A database file that no other program can read or write while this object lives.
///
/// The file is only ever changed in place and by one transaction. So it keeps its owner and permissions, it is whole
/// whenever the process dies, and a program that waits for the lock is not left holding a file that has lost its name.
/// Failures are DbExceptions.
class LockedDatabase
{
public:
    /// Fails as Busy while another program has the file open.
    explicit LockedDatabase(const QString& path);

    /// Creates the copy, with the file's permissions; there must be no file of that name.
    void CopyTo(const QString& path);
    /// Takes the whole content of that database.
    void ReplaceWith(const QString& path);
    void Compact();

private:
    QString m_path;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db;
};

/// Removes a database file that nobody has open, with its journals. True when it is gone.
bool RemoveDatabaseFile(const QString& path);

} // namespace velmora::basetool
