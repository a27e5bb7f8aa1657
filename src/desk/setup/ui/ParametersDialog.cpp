#include "desk/setup/ui/ParametersDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "tools/base/OfficeSettings.h"
#include "ui_ParametersDialog.h"

namespace velmora::desk {

CParametersDialog::CParametersDialog(QWidget* owner, bool autologon)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::ParametersDialog>())
{
    m_ui->setupUi(this);

    const OfficeSettings settings = OfficeSettings::Load(DbGetConnection());
    Codes().Show(settings);
    ShowStored(*m_ui->internationalPrefix, settings.internationalPrefix);
    ShowStored(*m_ui->longDistancePrefix, settings.longDistancePrefix);
    ShowStored(*m_ui->regionalPrefix, settings.regionalPrefix);
    ShowStored(*m_ui->companyName, settings.company.name);
    ShowStored(*m_ui->companyPhone, settings.company.phone);
    ShowStored(*m_ui->companyFax, settings.company.fax);
    ShowStored(*m_ui->companyAddress, settings.company.address);
    ShowStored(*m_ui->companyEmail, settings.company.email);
    ShowStored(*m_ui->companyUrl, settings.company.url);
    m_ui->autologon->setChecked(autologon);
}

CParametersDialog::~CParametersDialog() = default;

bool CParametersDialog::Autologon() const
{
    return m_ui->autologon->isChecked();
}

void CParametersDialog::accept()
{
    OfficeSettings settings{.internationalPrefix = m_ui->internationalPrefix->text().trimmed(),
                            .longDistancePrefix = m_ui->longDistancePrefix->text().trimmed(),
                            .regionalPrefix = m_ui->regionalPrefix->text().trimmed(),
                            .company = {.name = m_ui->companyName->text(),
                                        .phone = m_ui->companyPhone->text(),
                                        .fax = m_ui->companyFax->text(),
                                        .address = m_ui->companyAddress->text(),
                                        .email = m_ui->companyEmail->text(),
                                        .url = m_ui->companyUrl->text()}};
    const bool isComplete =
        Codes().Read(settings) &&
        RequireText(*m_ui->internationalPrefix, "Код выхода на международную связь не может быть пустым") &&
        RequireText(*m_ui->longDistancePrefix, "Код выхода на междугороднюю связь не может быть пустым") &&
        RequireText(*m_ui->regionalPrefix, "Код выхода на пригородную связь не может быть пустым");
    if (isComplete && TryCommand(this, [&] { settings.Save(DbGetConnection()); }))
        QDialog::accept();
}

CodeEdits CParametersDialog::Codes() const
{
    return {m_ui->countryCode, m_ui->cityCode, m_ui->areaCode, m_ui->regionCode};
}

} // namespace velmora::desk
