#include "tools/pipeline/core/StoredBookmarks.h"

#include "common/db/DbConnection.h"
#include "common/db/DbException.h"

#include <QSysInfo>

namespace velmora {

StoredBookmarks::StoredBookmarks(int deviceId)
    : m_deviceId(deviceId)
    , m_host(QSysInfo::machineHostName())
{}

bool StoredBookmarks::AreKept(DbConnection& db)
{
    try
    {
        db.ScalarInt("SELECT COUNT(*) FROM [file_bookmark] WHERE 0 = 1");
        return true;
    }
    catch (const DbException& error)
    {
        // Of the table, and not of the database.
        if (error.GetReason() == DbException::Reason::Other)
            return false;
        throw;
    }
}

std::optional<FilePlace> StoredBookmarks::Find(DbConnection& db, const QString& path) const
{
    const DbRecordset row = db.OpenRecordset("SELECT [Inode], [Position], [Checksum] FROM [file_bookmark] "
                                             "WHERE [DeviceId] = @DeviceId AND [Host] = @Host AND [Path] = @Path",
                                             {{"@DeviceId", m_deviceId}, {"@Host", m_host}, {"@Path", path}});
    if (row.IsEOF())
        return std::nullopt;
    return FilePlace{.path = path,
                     .inode = row.GetString(0).toULongLong(),
                     .position = row.GetInt64(1),
                     .checksum = row.GetString(2).toLatin1()};
}

void StoredBookmarks::Save(DbConnection& db, const FilePlace& place) const
{
    db.Run("INSERT INTO [file_bookmark] ([DeviceId], [Host], [Path], [Inode], [Position], [Checksum]) "
           "VALUES (@DeviceId, @Host, @Path, @Inode, @Position, @Checksum) "
           "ON CONFLICT ([DeviceId], [Host], [Path]) DO UPDATE SET [Inode] = excluded.[Inode], "
           "[Position] = excluded.[Position], [Checksum] = excluded.[Checksum]",
           {{"@DeviceId", m_deviceId},
            {"@Host", m_host},
            {"@Path", place.path},
            {"@Inode", QString::number(place.inode)},
            {"@Position", place.position},
            {"@Checksum", QString::fromLatin1(place.checksum)}});
}

void StoredBookmarks::Remove(DbConnection& db, const QString& path) const
{
    db.Run("DELETE FROM [file_bookmark] WHERE [DeviceId] = @DeviceId AND [Host] = @Host AND [Path] = @Path",
           {{"@DeviceId", m_deviceId}, {"@Host", m_host}, {"@Path", path}});
}

} // namespace velmora
