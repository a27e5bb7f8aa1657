#include "support/FullDatabase.h"

#include "common/db/DbException.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>

namespace velmora::test {
namespace {

std::atomic<bool> diskIsFull = false;

/// A file of the default file system, behind one whose writes fail while the disk is full.
struct ShimFile
{
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->real;
}

const sqlite3_io_methods& RealMethods(sqlite3_file* file)
{
    return *Real(file)->pMethods;
}

const sqlite3_io_methods ShimMethods = {
    .iVersion = 3,
    .xClose = [](sqlite3_file* file) { return RealMethods(file).xClose(Real(file)); },
    .xRead = [](sqlite3_file* file, void* buffer, int size,
                sqlite3_int64 offset) { return RealMethods(file).xRead(Real(file), buffer, size, offset); },
    .xWrite =
        [](sqlite3_file* file, const void* buffer, int size, sqlite3_int64 offset) {
            return diskIsFull ? SQLITE_FULL : RealMethods(file).xWrite(Real(file), buffer, size, offset);
        },
    .xTruncate = [](sqlite3_file* file, sqlite3_int64 size) { return RealMethods(file).xTruncate(Real(file), size); },
    .xSync = [](sqlite3_file* file, int flags) { return RealMethods(file).xSync(Real(file), flags); },
    .xFileSize = [](sqlite3_file* file, sqlite3_int64* size) { return RealMethods(file).xFileSize(Real(file), size); },
    .xLock = [](sqlite3_file* file, int level) { return RealMethods(file).xLock(Real(file), level); },
    .xUnlock = [](sqlite3_file* file, int level) { return RealMethods(file).xUnlock(Real(file), level); },
    .xCheckReservedLock = [](sqlite3_file* file,
                             int* result) { return RealMethods(file).xCheckReservedLock(Real(file), result); },
    .xFileControl = [](sqlite3_file* file, int operation,
                       void* argument) { return RealMethods(file).xFileControl(Real(file), operation, argument); },
    .xSectorSize = [](sqlite3_file* file) { return RealMethods(file).xSectorSize(Real(file)); },
    .xDeviceCharacteristics = [](sqlite3_file* file) { return RealMethods(file).xDeviceCharacteristics(Real(file)); },
    .xShmMap =
        [](sqlite3_file* file, int page, int pageSize, int extend, void volatile** memory) {
            return RealMethods(file).xShmMap(Real(file), page, pageSize, extend, memory);
        },
    .xShmLock = [](sqlite3_file* file, int offset, int count,
                   int flags) { return RealMethods(file).xShmLock(Real(file), offset, count, flags); },
    .xShmBarrier = [](sqlite3_file* file) { RealMethods(file).xShmBarrier(Real(file)); },
    .xShmUnmap = [](sqlite3_file* file, int remove) { return RealMethods(file).xShmUnmap(Real(file), remove); },
    .xFetch = [](sqlite3_file* file, sqlite3_int64 offset, int size,
                 void** memory) { return RealMethods(file).xFetch(Real(file), offset, size, memory); },
    .xUnfetch = [](sqlite3_file* file, sqlite3_int64 offset,
                   void* memory) { return RealMethods(file).xUnfetch(Real(file), offset, memory); },
};

sqlite3_vfs* RealVfs(sqlite3_vfs* vfs)
{
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

int OpenShim(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    const int code = RealVfs(vfs)->xOpen(RealVfs(vfs), name, shim->real, flags, outFlags);
    file->pMethods = shim->real->pMethods ? &ShimMethods : nullptr;
    return code;
}

/// Made the default file system of SQLite, once for the process.
void InstallShim()
{
    static sqlite3_vfs shim;
    static std::once_flag installed;
    std::call_once(installed, [] {
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        shim = *real;
        shim.szOsFile = int(sizeof(ShimFile)) + real->szOsFile;
        shim.zName = "velmora-test-full-disk";
        shim.pAppData = real;
        shim.xOpen = OpenShim;
        shim.xDelete = [](sqlite3_vfs* vfs, const char* name, int sync) {
            return RealVfs(vfs)->xDelete(RealVfs(vfs), name, sync);
        };
        shim.xAccess = [](sqlite3_vfs* vfs, const char* name, int flags, int* result) {
            return RealVfs(vfs)->xAccess(RealVfs(vfs), name, flags, result);
        };
        shim.xFullPathname = [](sqlite3_vfs* vfs, const char* name, int size, char* result) {
            return RealVfs(vfs)->xFullPathname(RealVfs(vfs), name, size, result);
        };
        sqlite3_vfs_register(&shim, 1);
    });
}

} // namespace

FullDatabase::FullDatabase(DbConnection& db)
    : m_db(db)
{
    if (m_db.GetProviderKind() == DbKind::Sqlite)
        InstallShim();
}

FullDatabase::~FullDatabase()
{
    try
    {
        Free();
    }
    catch (const DbException&)
    {
        // The installation goes away with its database.
    }
}

void FullDatabase::Fill()
{
    m_isFull = true;
    if (m_db.GetProviderKind() == DbKind::Sqlite)
    {
        diskIsFull = true;
        return;
    }
    m_db.Run(R"(CREATE FUNCTION [full_disk]() RETURNS trigger LANGUAGE plpgsql AS
        'BEGIN RAISE EXCEPTION ''could not extend file: No space left on device'' USING ERRCODE = ''disk_full''; END')");
    m_db.Run("CREATE TRIGGER [full_disk] BEFORE INSERT ON [pbx_call] EXECUTE FUNCTION [full_disk]()");
    // Where a writer takes its turn, before it looks for what a commit in doubt left.
    m_db.Run("CREATE TRIGGER [full_disk] BEFORE UPDATE ON [device] EXECUTE FUNCTION [full_disk]()");
}

void FullDatabase::Free()
{
    if (!std::exchange(m_isFull, false))
        return;
    if (m_db.GetProviderKind() == DbKind::Sqlite)
    {
        diskIsFull = false;
        return;
    }
    m_db.Run("DROP TRIGGER [full_disk] ON [pbx_call]");
    m_db.Run("DROP TRIGGER [full_disk] ON [device]");
    m_db.Run("DROP FUNCTION [full_disk]()");
}

} // namespace velmora::test
