#include "basetool/DbUpgrade.h"

#include "basetool/LockedDatabase.h"
#include "basetool/UpdateSteps.h"
#include "common/Files.h"
#include "common/db/DbConnection.h"
#include "tools/base/VLMConnectionManager.h"

#include <QScopeGuard>

#include <functional>
#include <optional>

namespace velmora::basetool {
namespace {

using enum UpgradeMessage::Kind;
using Messages = std::vector<UpgradeMessage>;

constexpr const char* CompactionFailedText = "Ошибка упаковки базы данных.";
constexpr const char* InUseText =
    "Невозможно получить эксклюзивный доступ. Закройте все приложения, использующие базу данных.";

/// Puts what failed before the engine's reason.
void Explained(const char* failure, const std::function<void()>& action)
{
    try
    {
        action();
    }
    catch (const DbException& error)
    {
        throw VLMCommonException(QString("%1\n%2").arg(failure, error.GetMessage()));
    }
}

std::optional<LockedDatabase> Lock(const UpgradeRequest& request, Messages& messages)
{
    if (request.path.trimmed().isEmpty())
    {
        messages.push_back({"Не выбран файл базы данных.", Error});
        return std::nullopt;
    }
    if (!FileExists(request.path))
    {
        messages.push_back({QString("Файл %1 не найден.").arg(request.path), Error});
        return std::nullopt;
    }
    try
    {
        return LockedDatabase(request.path);
    }
    catch (const DbException& error)
    {
        const QString failure = request.updateVersion ? "Ошибка обновления базы данных." : CompactionFailedText;
        const bool inUse = error.GetReason() == DbException::Reason::Busy;
        messages.push_back({failure + ' ' + (inUse ? InUseText : error.GetMessage()), Error});
        return std::nullopt;
    }
}

/// Returns the version that the database had.
QString UpdateOnWorkingCopy(LockedDatabase& database, const QString& path, const QString& scriptDir, Messages& messages)
{
    const auto removeAtEnd = [&messages](const QString& copy, const char* failure) {
        return qScopeGuard([&messages, copy, failure] {
            if (!RemoveDatabaseFile(copy))
                messages.push_back({failure});
        });
    };

    // A backup that is there already may be all that is left of somebody's data: it is neither replaced nor removed.
    const QString backup = path + ".backup";
    Explained("Не удалось создать резервную копию файла базы данных.", [&] { database.CopyTo(backup); });
    const auto backupRemoval = removeAtEnd(backup, "Не удалось удалить резервную копию базы данных.");

    // The extension tells the database layer that the name is a file's.
    const QString workingCopy = path + ".temp.sqlite";
    RemoveDatabaseFile(workingCopy);
    Explained("Не удалось создать временную копию файла базы данных.", [&] { database.CopyTo(workingCopy); });
    const auto copyRemoval = removeAtEnd(workingCopy, "Не удалось удалить временную копию базы данных.");

    DbConnection db({.name = workingCopy});
    QString version = RunUpdateSteps(db, scriptDir);
    db.Close();
    Explained("Не удалось создать файл базы данных.", [&] { database.ReplaceWith(workingCopy); });
    return version;
}

/// The version that the database had; none when the upgrade failed.
std::optional<QString> Update(LockedDatabase& database, const QString& path, const QString& scriptDir,
                              Messages& messages)
{
    try
    {
        return UpdateOnWorkingCopy(database, path, scriptDir, messages);
    }
    catch (const StatementFailure& error)
    {
        messages.push_back({"Ошибка при выполнении операции: " + error.Statement()});
        messages.push_back({error.GetMessage(), Warning});
    }
    catch (const DbException& error)
    {
        messages.push_back({error.GetMessage(), Warning});
    }
    catch (const VLMCommonException& error)
    {
        messages.push_back({error.GetMessage()});
    }
    catch (const std::exception&)
    {
        messages.push_back({"Неизвестная ошибка при обновлении базы данных."});
    }
    return std::nullopt;
}

bool Compact(LockedDatabase& database, Messages& messages)
{
    try
    {
        database.Compact();
        return true;
    }
    catch (const DbException& error)
    {
        messages.push_back({QString("%1 %2").arg(CompactionFailedText, error.GetMessage()), Error});
        return false;
    }
}

} // namespace

UpgradeOutcome RunUpgrade(const UpgradeRequest& request, const QString& scriptDir)
{
    if (!request.updateVersion && !request.compact)
        return {false, {{"Не выбрано ни одно действие."}}};

    Messages messages;
    std::optional<LockedDatabase> database = Lock(request, messages);
    if (!database)
        return {false, messages};
    std::optional<QString> version;
    if (request.updateVersion && !(version = Update(*database, request.path, scriptDir, messages)))
        return {false, messages};

    const bool compactionFailed = request.compact && !Compact(*database, messages);
    // Compared as text, like the upgrade: a newer database is left as it is, and these programs refuse it.
    if (request.updateVersion && *version > SchemaVersion)
    {
        messages.push_back(
            {QString("База данных не обновлена: ее версия %1 новее, чем %2.").arg(*version, SchemaVersion), Warning});
        if (request.compact && !compactionFailed)
            messages.push_back({"База данных успешно упакована."});
    }
    else if (request.updateVersion)
    {
        const QString text = compactionFailed
                                 ? "База данных не упакована, но успешно обновлена до версии %1 и может использоваться."
                                 : "База данных успешно обновлена до версии %1.";
        messages.push_back({text.arg(SchemaVersion)});
    }
    else if (!compactionFailed)
        messages.push_back({"База данных успешно упакована."});
    return {request.updateVersion || !compactionFailed, messages};
}

} // namespace velmora::basetool
