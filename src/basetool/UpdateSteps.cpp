#include "basetool/UpdateSteps.h"

#include "basetool/FixedPatch.h"
#include "common/Files.h"
#include "common/TextFile.h"
#include "common/db/DbConnection.h"
#include "setup/schema/CallKopecks.h"
#include "setup/schema/DateForms.h"
#include "setup/schema/Schema.h"
#include "tools/base/VLMConnectionManager.h"

#include <utility>

namespace velmora::basetool {
namespace {

constexpr const char* FixedPatchLimit = "2.06";

struct UpdateScript
{
    /// The script is for the versions below this one.
    const char* limit;
    const char* fileName;
};

constexpr UpdateScript UpdateScripts[] = {
    {"2.7", "mdb_2_70.upd"},  {"2.71", "mdb_2_71.upd"}, {"2.72", "mdb_2_72.upd"}, {"2.73", "mdb_2_73.upd"},
    {"2.74", "mdb_2_74.upd"}, {"2.75", "mdb_2_75.upd"}, {"2.76", "mdb_2_76.upd"}, {"2.78", "mdb_2_78.upd"},
    {"2.79", "mdb_2_79.upd"}, {"2.80", "mdb_2_80.upd"},
};

/// Compared as text, like the logon does: 2.9 is newer than 2.81.
bool VersionBelow(const QString& version, const QString& limit)
{
    return version < limit;
}

bool IsCommentLine(const QString& line)
{
    return line.startsWith("//") || line.startsWith("--");
}

void RunUpdateScript(DbConnection& db, const QString& path)
{
    if (!FileExists(path))
        throw VLMCommonException(QString("Не найден файл \"%1\"").arg(path));

    // Lines stay apart, or a comment at the end of one would swallow the statements that follow.
    QStringList statement;
    for (const QString& untrimmed : ReadConfigLines(path))
    {
        const QString line = untrimmed.trimmed();
        if (line.isEmpty() || IsCommentLine(line))
            continue;
        statement << line;
        if (line.endsWith(';'))
            ExecuteStatement(db, std::exchange(statement, {}).join('\n').chopped(1));
    }
    if (!statement.isEmpty())
        throw VLMCommonException(QString("В файле \"%1\" не завершена инструкция: %2").arg(path, statement.join(' ')));
}

/// Brings an older database to today's version.
void UpdateVersion(DbConnection& db, const QString& version, const QString& scriptDir)
{
    const QString target = SchemaVersion;
    db.Run("UPDATE [settings] SET [AppVersionMaj] = @Major, [AppVersionMin] = @Minor",
           {{"@Major", target.section('.', 0, 0)}, {"@Minor", target.section('.', 1)}});
    if (db.RowsAffected() == 0)
        throw VLMCommonException("В таблице settings нет ни одной записи.");

    if (VersionBelow(version, FixedPatchLimit))
        ApplyFixedPatch(db);
    for (const UpdateScript& script : UpdateScripts)
    {
        if (VersionBelow(version, script.limit))
            RunUpdateScript(db, AsFolder(scriptDir) + script.fileName);
    }
    setup::Schema::BuiltIn().RestoreViewsAndProcedures(db);
}

} // namespace

void ExecuteStatement(DbConnection& db, const QString& statement)
{
    try
    {
        db.Run(statement);
    }
    catch (const DbException& error)
    {
        throw StatementFailure(error, statement);
    }
}

QString RunUpdateSteps(DbConnection& db, const QString& scriptDir)
{
    QString version = ReadSchemaVersion(db);
    if (VersionBelow(SchemaVersion, version))
        return version;
    if (VersionBelow(version, SchemaVersion))
        UpdateVersion(db, version, scriptDir);
    // Today's version gained tables after its first builds.
    setup::Schema::BuiltIn().AddMissingTables(db);
    // A file of today's version may have been written by other programs, or made before its triggers or its calls'
    // kopecks were.
    setup::KeepOneDateForm(db);
    setup::KeepCallKopecks(db);
    // The layouts beside the programs are this version's, and read what this version's rows select.
    setup::Schema::BuiltIn().RenewOwnReports(db);
    return version;
}

} // namespace velmora::basetool
