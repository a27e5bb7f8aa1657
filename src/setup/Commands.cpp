#include "setup/Commands.h"

#include "common/Clock.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "common/db/DbConnection.h"
#include "common/db/DbException.h"
#include "demo/office/DemoInstallation.h"
#include "setup/NewExchange.h"
#include "setup/PasswordPrompt.h"
#include "setup/schema/DeviceProfile.h"
#include "setup/schema/Installation.h"
#include "setup/schema/Schema.h"
#include "tools/base/LogonKeys.h"
#include "tools/base/SavedPassword.h"
#include "tools/base/UserPassword.h"
#include "tools/base/VLMConnectionManager.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/VLMSettings.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iostream>

namespace velmora::setup {
namespace {

enum ExitCode
{
    Success = 0,
    Failure = 1,
    BadUsage = 2,
};

constexpr const char* DefaultDbName = "DB/calls2.sqlite";

constexpr const char* Usage = R"(Установка Вельморы.

  vlmsetup init [--database ИМЯ] [--demo]
      Создает рабочий каталог, базу данных и пользователя admin со всеми правами.
      ИМЯ - файл *.sqlite (по умолчанию DB/calls2.sqlite) или хост[:порт] сервера PostgreSQL.
      --demo добавляет демонстрационный офис и его звонки за три месяца; пароль при входе не спрашивается.

  vlmsetup user ЛОГИН
      Создает пользователя или меняет его пароль. Права назначаются в анализаторе звонков.

  vlmsetup exchange ИМЯ --template ПРОИЗВОДИТЕЛЬ/МОДЕЛЬ --protocol COM|TCP|FILE [--set КЛЮЧ=ЗНАЧЕНИЕ ...]
      Добавляет АТС и профиль соединения с ней.

  vlmsetup plugin
      Включает модуль VLMCustPlug: код, область и стандартные комментарии у звонков CTI.

Рабочий каталог задает VELMORA_DATA_DIR или файл datadir.txt рядом с программой.
Пароль берется из VELMORA_PASSWORD или запрашивается.
На PostgreSQL командам init, user и plugin нужен администратор сервера: PGUSER и PGPASSWORD.

Ключи соединений:)";

void Print(const QString& text, std::ostream& out = std::cout)
{
    out << text.toStdString() << '\n';
}

/// The installation that the data folder's "db.ini" describes.
class SavedLogon
{
public:
    explicit SavedLogon(const QString& dataDir)
        : m_dataDir(dataDir)
    {
        m_profile.Init(dataDir + "settings/db.ini");
        m_profile.SetSection("connection");
    }

    /// Empty before `init`.
    QString DbName() const { return m_profile.GetParam("DBName"); }

    /// For the server's administrator, whom libpq finds.
    DbAddress AdministratorAddress() const
    {
        if (DbName().isEmpty())
            throw VLMCommonException(QString("В каталоге '%1' нет установки: выполните vlmsetup init.").arg(m_dataDir));
        return {.name = ResolveDbName(DbName(), m_dataDir)};
    }

    /// For the user whom the services log on as.
    DbAddress ServiceAddress() const
    {
        DbAddress address = AdministratorAddress();
        const LogonKeys keys = m_profile.GetParam(ServiceLogon.login).isEmpty() ? LastLogon : ServiceLogon;
        if (const std::optional<QString> password = DecryptPassword(m_profile.GetParam(keys.password)))
        {
            address.login = m_profile.GetParam(keys.login);
            address.password = *password;
        }
        return address;
    }

    /// Keeps the services able to log on after their user's password has changed.
    void RefreshPassword(const QString& login, const QString& password)
    {
        const std::optional<QString> scrambled = EncryptPassword(password);
        for (const LogonKeys& keys : {LastLogon, ServiceLogon})
        {
            if (m_profile.GetParam(keys.login).compare(login, Qt::CaseInsensitive) != 0 ||
                m_profile.GetParam(keys.password).isEmpty())
                continue;
            if (!scrambled)
                throw VLMCommonException(PasswordNotSavedText);
            m_profile.SetParam(keys.password, *scrambled);
        }
    }

    void Save(UndoLog& log)
    {
        if (!m_profile.IsModified())
            return;
        log.WillWriteFile(m_profile.FileName());
        m_profile.Save();
    }

private:
    QString m_dataDir;
    VLMProfile m_profile;
};

/// An installer run from the build has no "datadir.txt" beside it.
QString FindDataDirOrSayHow(const QString& programDir)
{
    try
    {
        return AsFolder(FindDataDir(programDir));
    }
    catch (const VLMCommonException& error)
    {
        throw VLMCommonException(error.GetMessage() +
                                 "\nЗадайте рабочий каталог переменной VELMORA_DATA_DIR или первой "
                                 "строкой этого файла.");
    }
}

void Init(const QCommandLineParser& line, const QString& dataDir)
{
    const QString formerDbName = SavedLogon(dataDir).DbName();
    const QString dbName = line.isSet("database") ? line.value("database") : DefaultDbName;
    if (dbName.trimmed().isEmpty())
        throw VLMCommonException("Не задано имя базы данных.");
    if (!formerDbName.isEmpty() && formerDbName != dbName)
    {
        throw VLMCommonException(QString("Каталог '%1' уже работает с базой данных '%2'.").arg(dataDir, formerDbName));
    }

    const QString password = ReadNewPassword(AdminLogin);
    if (password.isEmpty())
        throw VLMCommonException("Пароль администратора не может быть пустым.");

    const DbAddress address{.name = ResolveDbName(dbName, dataDir)};
    const bool isDemo = line.isSet("demo");
    UndoLog log;
    log.Add(CreateDatabase(address, password));
    log.Add(CreateDataFolder(VLMSettings::ProgramDir(), dataDir, dbName, password,
                             isDemo ? Autologon::On : Autologon::Off));
    if (isDemo)
        demo::InstallDemonstration(address, password, Clock::Now());
    log.Commit();

    Print(QString("Рабочий каталог: %1\nБаза данных: %2\nПользователь: %3").arg(dataDir, address.name, AdminLogin));
}

void User(const QCommandLineParser& line, const QString& dataDir)
{
    const QString login = line.positionalArguments().at(1);
    SavedLogon logon(dataDir);
    const DbAddress address = logon.AdministratorAddress();
    const QString password = ReadNewPassword(login);
    if (password.isEmpty() && address.Kind() == DbKind::Postgres)
        throw VLMCommonException(EmptyServerPasswordText);

    UndoLog log;
    logon.RefreshPassword(login, password);
    logon.Save(log);
    SetUpUser(address, login, password);
    log.Commit();
    Print(QString("Пароль пользователя %1 установлен.").arg(login));
}

void Exchange(const QCommandLineParser& line, const QString& dataDir)
{
    DbConnection db(SavedLogon(dataDir).ServiceAddress());
    const int deviceId = AddExchange(db, dataDir,
                                     {.name = line.positionalArguments().at(1),
                                      .recordTemplate = line.value("template"),
                                      .protocol = line.value("protocol"),
                                      .settings = line.values("set")});
    Print(QString("Профиль соединения: %1\nОн начнет действовать после перезапуска сервера звонков.")
              .arg(DeviceProfilePath(dataDir, deviceId)));
}

void Plugin(const QCommandLineParser& /*line*/, const QString& dataDir)
{
    DbConnection db(SavedLogon(dataDir).AdministratorAddress());
    const auto hasItsTables = [&db] {
        try
        {
            db.OpenRecordset("SELECT 1 FROM [cc_user_area] WHERE 1 = 0");
            return true;
        }
        catch (const DbException&)
        {
            return false;
        }
    };
    if (hasItsTables())
        throw VLMCommonException("Модуль VLMCustPlug уже включен.");
    Schema::CustomerPlugin().Apply(db);
    Print("Модуль VLMCustPlug включен. Он появится в программах после их перезапуска.");
}

struct Command
{
    const char* name;
    void (*run)(const QCommandLineParser& line, const QString& dataDir);
    bool takesName;
    QStringList requiredOptions;
    QStringList otherOptions;

    bool Accepts(const QCommandLineParser& line) const
    {
        const QStringList words = line.positionalArguments();
        const QStringList options = requiredOptions + otherOptions;
        return words.value(0) == name && words.size() == (takesName ? 2 : 1) && !words.back().trimmed().isEmpty() &&
               std::ranges::all_of(requiredOptions, [&](const QString& option) { return line.isSet(option); }) &&
               std::ranges::all_of(line.optionNames(), [&](const QString& option) { return options.contains(option); });
    }
};

} // namespace

int RunCommandLine(const QStringList& arguments)
{
    const Command commands[] = {
        {"init", Init, false, {}, {"database", "demo"}},
        {"user", User, true, {}, {}},
        {"exchange", Exchange, true, {"template", "protocol"}, {"set"}},
        {"plugin", Plugin, false, {}, {}},
    };
    QCommandLineParser line;
    line.addOptions({QCommandLineOption(QStringList{"h", "help"}), QCommandLineOption("demo")});
    for (const char* option : {"database", "template", "protocol", "set"})
        line.addOption(QCommandLineOption(option, {}, "value"));

    const bool parsed = line.parse(arguments);
    const QString help = QString(Usage) + '\n' + DescribeExchangeKeys();
    if (line.isSet("help"))
    {
        Print(help);
        return Success;
    }
    const auto command = std::ranges::find_if(commands, [&line](const Command& each) { return each.Accepts(line); });
    if (!parsed || command == std::end(commands))
    {
        Print("vlmsetup: неверная командная строка.\n\n" + help, std::cerr);
        return BadUsage;
    }

    try
    {
        const QString programDir = VLMSettings::ProgramDir();
        const QString dataDir = FindDataDirOrSayHow(programDir);
        VLMSettings::Init(programDir, FindUserDir(), dataDir);
        command->run(line, dataDir);
        return Success;
    }
    catch (const std::exception& error)
    {
        Print("vlmsetup: " + ErrorText(error), std::cerr);
        return Failure;
    }
}

} // namespace velmora::setup
