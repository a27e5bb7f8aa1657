#include "phone/ui/ServerSettingsDialog.h"

#include "common/Files.h"
#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "phone/ClientSettings.h"
#include "phone/ServerSettings.h"
#include "ui_ServerSettingsDialog.h"

#include <QFileDialog>

namespace velmora::phone {

ServerSettingsDialog::ServerSettingsDialog(QWidget* owner, ClientSettings& settings)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ServerSettingsDialog>())
    , m_settings(settings)
{
    m_ui->setupUi(this);
    const TelephoneCodes codes = TelephoneCodes::Load(DbGetConnection());
    for (const auto& [field, code] : CodeFields())
        field->setText(codes.*code);

    ServerProfile server;
    TryCommand(owner, [&] { server = ServerProfile::Load(ProfilePath()); });
    m_ui->host->setText(server.host);
    m_ui->port->setValue(server.port);
    m_ui->dbName->setText(server.dbName);
    m_ui->login->setText(server.login);
    m_ui->password->setText(server.password);
    m_ui->saveToDb->setChecked(server.saveToDb);
    m_ui->shelfLife->setValue(server.callsShelfLife);

    connect(m_ui->browse, &QToolButton::clicked, this, &ServerSettingsDialog::BrowseDatabase);
}

ServerSettingsDialog::~ServerSettingsDialog() = default;

void ServerSettingsDialog::accept()
{
    if (TryCommand(this, [this] { Save(); }))
        QDialog::accept();
}

std::vector<std::pair<QLineEdit*, QString TelephoneCodes::*>> ServerSettingsDialog::CodeFields() const
{
    return {{m_ui->countryCode, &TelephoneCodes::countryCode},
            {m_ui->cityCode, &TelephoneCodes::cityCode},
            {m_ui->areaCode, &TelephoneCodes::areaCode},
            {m_ui->regionCode, &TelephoneCodes::regionCode},
            {m_ui->internationalPrefix, &TelephoneCodes::internationalDialPrefix},
            {m_ui->longDistancePrefix, &TelephoneCodes::longDistanceDialPrefix},
            {m_ui->regionalPrefix, &TelephoneCodes::regionalDialPrefix},
            {m_ui->coAccessPrefix, &TelephoneCodes::coAccessPrefix},
            {m_ui->internalNumberMask, &TelephoneCodes::internalNumberMask}};
}

QString ServerSettingsDialog::ProfilePath() const
{
    return m_settings.SettingsDir() + "tesktapi.ini";
}

void ServerSettingsDialog::BrowseDatabase()
{
    const QString path =
        QFileDialog::getOpenFileName(this, "Выбор базы данных", ResolvePath(m_settings.DataDir(), m_ui->dbName->text()),
                                     "База данных Вельмора (*.sqlite *.mdb)");
    if (!path.isEmpty())
        m_ui->dbName->setText(path);
}

void ServerSettingsDialog::Save()
{
    const WaitCursor waitCursor;
    TelephoneCodes codes;
    for (const auto& [field, code] : CodeFields())
        codes.*code = field->text();
    const ServerProfile server{.host = m_ui->host->text().trimmed(),
                               .port = m_ui->port->value(),
                               .dbName = m_ui->dbName->text().trimmed(),
                               .login = m_ui->login->text(),
                               .password = m_ui->password->text(),
                               .saveToDb = m_ui->saveToDb->isChecked(),
                               .callsShelfLife = m_ui->shelfLife->value()};
    SaveServerSettings(DbGetConnection(), codes, ProfilePath(), server);

    m_settings.Options().serverHost = server.host;
    m_settings.Options().serverPort = server.port;
    m_settings.LoadDbSettings();
}

} // namespace velmora::phone
