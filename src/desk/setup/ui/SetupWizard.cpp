#include "desk/setup/ui/SetupWizard.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "ui_SetupWizard.h"

#include <QApplication>

#include <cmath>

namespace velmora::desk {

namespace {

void ShowRate(QLineEdit& edit, double rate)
{
    edit.setText(QString::number(rate, 'g', 15));
}

/// A text that is not one number with a decimal point is refused with a beep and the focus.
bool ReadRate(QLineEdit& edit, double& rate)
{
    const QString text = edit.text().trimmed();
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(value) || (value == 0 && !text.startsWith('0')))
    {
        QApplication::beep();
        edit.setFocus();
        edit.selectAll();
        return false;
    }
    rate = value;
    return true;
}

void Refill(QComboBox& list, const QStringList& items)
{
    list.clear();
    list.addItems(items);
}

void SelectStored(QComboBox& list, const QString& stored)
{
    list.setCurrentIndex(stored.isEmpty() ? -1 : list.findText(stored, Qt::MatchStartsWith));
}

} // namespace

CSetupWizard::CSetupWizard(QWidget* owner, const QString& configDir)
    : QWizard(owner)
    , m_ui(std::make_unique<Ui::SetupWizard>())
    , m_templates(configDir)
    , m_setup(InitialSetup::Load(DbGetConnection()))
{
    m_ui->setupUi(this);
    connect(m_ui->carrier, &QComboBox::currentIndexChanged, this, &CSetupWizard::ShowVat);
    connect(m_ui->vendor, &QComboBox::currentIndexChanged, this, &CSetupWizard::FillModels);
    connect(m_ui->model, &QComboBox::currentIndexChanged, this, &CSetupWizard::FillVersions);
    Codes().Show(m_setup.office);
    ShowDevice();
}

CSetupWizard::~CSetupWizard() = default;

bool CSetupWizard::WantsCompanyDetails() const
{
    return m_ui->editCompany->isChecked();
}

bool CSetupWizard::validateCurrentPage()
{
    if (currentPage() == m_ui->phoneCodesPage)
        return ReadCodes();
    if (currentPage() == m_ui->defaultValuesPage)
        return ReadDefaults();
    if (currentPage() == m_ui->pbxModelPage)
        ReadDevice();
    if (currentPage() == m_ui->finishPage)
        return TryCommand(this, [this] { m_setup.ApplySetupResults(DbGetConnection()); });
    return true;
}

void CSetupWizard::initializePage(int id)
{
    // The pages are independent: this comes once, after the country has been named.
    if (page(id) == m_ui->defaultValuesPage)
        ShowDefaults();
}

CodeEdits CSetupWizard::Codes() const
{
    return {m_ui->countryCode, m_ui->cityCode, m_ui->areaCode, m_ui->regionCode};
}

bool CSetupWizard::ReadCodes()
{
    return Codes().Read(m_setup.office) &&
           TryCommand(this, [this] { m_setup.ApplyDefaultsByCountry(DbGetConnection()); });
}

void CSetupWizard::ShowDefaults()
{
    ShowRate(*m_ui->usdRate, m_setup.usdRate);
    m_ui->carrier->Fill("SELECT [Id], [Name] FROM [operator] ORDER BY [Name] COLLATE NOCASE");
    m_ui->carrier->SelectId(m_setup.defaults.operatorId);
    ShowVat();
}

void CSetupWizard::ShowVat()
{
    TryCommand(this, [this] { ShowRate(*m_ui->vat, LoadVat(DbGetConnection(), m_ui->carrier->CurrentId())); });
}

bool CSetupWizard::ReadDefaults()
{
    m_setup.defaults.operatorId = m_ui->carrier->CurrentId();
    return ReadRate(*m_ui->usdRate, m_setup.usdRate) && ReadRate(*m_ui->vat, m_setup.vat);
}

void CSetupWizard::ShowDevice()
{
    const InitialSetup::Device& device = m_setup.device;
    ShowStored(*m_ui->deviceName, device.name);
    ShowStored(*m_ui->dateFormat, device.dateFormat);
    Refill(*m_ui->vendor, m_templates.Vendors());
    SelectStored(*m_ui->vendor, device.vendor);
    SelectStored(*m_ui->model, device.model);
    SelectStored(*m_ui->version, device.version);
}

void CSetupWizard::FillModels()
{
    Refill(*m_ui->model, m_templates.Models(m_ui->vendor->currentText()));
}

void CSetupWizard::FillVersions()
{
    Refill(*m_ui->version, m_templates.Versions(m_ui->vendor->currentText(), m_ui->model->currentText()));
}

void CSetupWizard::ReadDevice()
{
    m_setup.device = {.name = m_ui->deviceName->text(),
                      .vendor = m_ui->vendor->currentText(),
                      .model = m_ui->model->currentText(),
                      .version = m_ui->version->currentText(),
                      .dateFormat = m_ui->dateFormat->text()};
}

} // namespace velmora::desk
