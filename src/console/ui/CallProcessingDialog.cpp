#include "console/ui/CallProcessingDialog.h"

#include "common/db/DbLookup.h"
#include "common/ui/Messages.h"
#include "console/ServerLink.h"
#include "console/ui/Fields.h"
#include "ui_CallProcessingDialog.h"

#include <cmath>

namespace velmora::console {
namespace {

constexpr int NameLimit = 15;
constexpr int DateFormatLimit = 15;
constexpr int LogDirLimit = 255;
constexpr int CostDigits = 15;
constexpr minutes ShortestNoDataTimeout = 10min;

using Form = Ui::CallProcessingDialog;

constexpr std::pair<QCheckBox * Form::*, bool VLMDevice::*> Flags[] = {
    {&Form::saveOutgoing, &VLMDevice::isSaveOutgoing},  {&Form::saveIncoming, &VLMDevice::isSaveIncoming},
    {&Form::saveInternal, &VLMDevice::isSaveInternal},  {&Form::saveToDb, &VLMDevice::isSaveToDb},
    {&Form::saveToLog, &VLMDevice::isSaveToLog},        {&Form::timeCorrection, &VLMDevice::timeCorrection},
    {&Form::checkUnique, &VLMDevice::isCheckUniqueCdr},
};

std::optional<double> ParseCost(QString text)
{
    bool isNumber = false;
    const double cost = text.replace(u',', u'.').toDouble(&isNumber);
    return isNumber && std::isfinite(cost) ? std::optional(cost) : std::nullopt;
}

} // namespace

CallProcessingDialog::CallProcessingDialog(QWidget* owner, std::unique_ptr<DeviceLink> link, const QString& configDir)
    : QDialog(owner)
    , m_ui(std::make_unique<Form>())
    , m_link(std::move(link))
    , m_stored(Await(m_link->device.Load()))
    , m_catalog(configDir)
{
    m_ui->setupUi(this);
    setModal(true);
    AddDeviceToTitle(*this, m_stored.name);
    connect(m_ui->vendor, &QComboBox::currentIndexChanged, this, &CallProcessingDialog::FillModels);
    connect(m_ui->model, &QComboBox::currentIndexChanged, this, &CallProcessingDialog::FillVersions);
    connect(m_ui->logDir, &BrowseEdit::BrowseRequested, this,
            [this] { BrowseFolder(*m_ui->logDir, ReadDevice().ExpandedLogDir()); });

    m_ui->deviceType->Fill(NamesOf("device_type"));
    m_ui->vendor->addItems(m_catalog.Vendors());
    ShowDevice();
}

CallProcessingDialog::~CallProcessingDialog() = default;

void CallProcessingDialog::accept()
{
    const std::optional<double> minCost = ParseCost(m_ui->minCost->text());
    if (!minCost)
        return PointAt(*m_ui->minCost);

    VLMDevice device = ReadDevice();
    device.minCost = *minCost;
    if (device.noDataTimeout != 0min && device.noDataTimeout < ShortestNoDataTimeout)
    {
        ShowMessage(this, "Параметр \"Переподключаться, если нет данных\" не может быть меньше 10 мин.",
                    QMessageBox::Warning);
        return;
    }

    const bool isSaved = TryCommand(this, [&] {
        Await(m_link->device.SaveToDb(device));
        m_isNeedRestart = Await(m_link->device.IsNeedRestart());
    });
    if (isSaved)
        QDialog::accept();
}

void CallProcessingDialog::ShowDevice()
{
    ShowLimited(*m_ui->name, m_stored.name, NameLimit);
    if (!m_ui->deviceType->SelectId(m_stored.deviceTypeId))
        m_ui->deviceType->setCurrentIndex(-1);
    SelectOrAdd(*m_ui->vendor, m_stored.vendorName);
    SelectOrAdd(*m_ui->model, m_stored.modelName);
    SelectOrAdd(*m_ui->version, m_stored.version);
    ShowLimited(*m_ui->dateFormat, m_stored.dateFormat, DateFormatLimit);

    m_ui->minDialLength->setValue(m_stored.minDialLength);
    m_ui->minDuration->setValue(int(m_stored.minDuration.count()));
    m_ui->minCost->setText(QString::number(m_stored.minCost, 'g', CostDigits).replace(u'.', u','));
    for (const auto& [box, flag] : Flags)
        (*m_ui.*box)->setChecked(m_stored.*flag);
    m_ui->noDataTimeout->setValue(int(m_stored.noDataTimeout.count()));
    ShowLimited(*m_ui->logDir, m_stored.logDir, LogDirLimit);
}

VLMDevice CallProcessingDialog::ReadDevice() const
{
    VLMDevice device = m_stored;
    device.name = m_ui->name->text();
    if (m_ui->deviceType->currentIndex() >= 0)
        device.deviceTypeId = m_ui->deviceType->CurrentId();
    device.vendorName = m_ui->vendor->currentText();
    device.modelName = m_ui->model->currentText();
    device.version = m_ui->version->currentText();
    device.dateFormat = m_ui->dateFormat->text();

    device.minDialLength = m_ui->minDialLength->value();
    device.minDuration = seconds(m_ui->minDuration->value());
    for (const auto& [box, flag] : Flags)
        device.*flag = (*m_ui.*box)->isChecked();
    device.noDataTimeout = minutes(m_ui->noDataTimeout->value());
    device.logDir = m_ui->logDir->text();
    return device;
}

void CallProcessingDialog::FillModels()
{
    m_ui->model->clear();
    m_ui->model->addItems(m_catalog.Models(m_ui->vendor->currentText()));
    FillVersions();
}

void CallProcessingDialog::FillVersions()
{
    m_ui->version->clear();
    m_ui->version->addItems(m_catalog.Versions(m_ui->vendor->currentText(), m_ui->model->currentText()));
    m_ui->version->setCurrentIndex(-1);
}

} // namespace velmora::console
