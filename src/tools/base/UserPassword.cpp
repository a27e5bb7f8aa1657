#include "tools/base/UserPassword.h"

#include "common/db/DbConnection.h"
#include "common/db/DbException.h"

#include <sodium.h>

#include <array>

namespace velmora {

namespace {

void StartSodium()
{
    if (sodium_init() < 0)
        throw VLMCommonException("Не удалось запустить библиотеку шифрования.");
}

QString HashOf(const QString& password)
{
    StartSodium();
    const QByteArray bytes = password.toUtf8();
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str_alg(hash.data(), bytes.constData(), bytes.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw VLMCommonException("Недостаточно памяти, чтобы сохранить пароль.");
    return QString::fromLatin1(hash.data());
}

bool MatchesHash(const QString& hash, const QString& password)
{
    if (hash.isEmpty())
        return password.isEmpty();
    StartSodium();
    const QByteArray bytes = password.toUtf8();
    return crypto_pwhash_str_verify(hash.toLatin1().constData(), bytes.constData(), bytes.size()) == 0;
}

bool ServerAdmits(DbAddress address, const QString& login, const QString& password)
{
    if (login.isEmpty())
        return false;
    address.login = login;
    // Given none, libpq would try this process's own PGPASSWORD and ~/.pgpass.
    address.password = password.isEmpty() ? "\x01" : password;
    try
    {
        DbConnection(address).Open();
        return true;
    }
    catch (const DbException& error)
    {
        if (error.GetReason() != DbException::Reason::LogonRefused)
            throw;
        return false;
    }
}

} // namespace

bool CheckUserPassword(DbConnection& db, const QString& login, const QString& password)
{
    if (db.GetProviderKind() == DbKind::Postgres)
        return ServerAdmits(db.Address(), login, password);

    const DbRecordset row =
        db.OpenRecordset("SELECT [Password] FROM [user] WHERE [Login] = @Login", {{"@Login", login}});
    return !row.IsEOF() && MatchesHash(row.GetString(0), password);
}

void SetUserPassword(DbConnection& db, int userId, const QString& password)
{
    const DbRecordset user = db.OpenRecordset("SELECT [Login] FROM [user] WHERE [Id] = @Id", {{"@Id", userId}});
    if (user.IsEOF())
        throw VLMCommonException("Такого пользователя нет в базе данных.");

    if (db.GetProviderKind() == DbKind::Postgres)
    {
        // A role without a password could never log on again.
        if (password.isEmpty())
            throw VLMCommonException(EmptyServerPasswordText);
        db.SetRolePassword(user.GetString(0), password);
    }
    else
        db.Run("p_change_password",
               {{"@Id", userId}, {"@Password", password.isEmpty() ? DbValue() : HashOf(password)}});
}

} // namespace velmora
