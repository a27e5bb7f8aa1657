#include "console/ui/DeviceConnectionDialog.h"

#include "common/Files.h"
#include "common/ui/Messages.h"
#include "console/ServerLink.h"
#include "console/ui/Fields.h"
#include "tools/base/VLMSettings.h"
#include "ui_DeviceConnectionDialog.h"

#include <QButtonGroup>
#include <QDir>
#include <QHostAddress>
#include <QSerialPortInfo>

#include <set>

namespace velmora::console {
namespace {

using Parity = ComSettings::Parity;
using StopBits = ComSettings::StopBits;

constexpr std::pair<const char*, Parity> Parities[] = {{"NONE", Parity::None},
                                                       {"EVEN", Parity::Even},
                                                       {"ODD", Parity::Odd},
                                                       {"MARK", Parity::Mark},
                                                       {"SPACE", Parity::Space}};
constexpr std::pair<const char*, StopBits> StopBitCounts[] = {
    {"1", StopBits::One}, {"1.5", StopBits::OneAndHalf}, {"2", StopBits::Two}};
constexpr int DataBitCounts[] = {5, 6, 7, 8};

void SelectCode(QComboBox& list, int code)
{
    list.setCurrentIndex(list.findData(code));
}

/// The whole path of a folder field, without the file mask in which it may end.
QString FolderOf(const QString& field)
{
    const QString path = QDir::cleanPath(ResolvePath(VLMSettings::DataDir(), field));
    const QString name = path.section(u'/', -1);
    return name.contains(u'*') || name.contains(u'?') ? path.section(u'/', 0, -2) : path;
}

bool AreDifferent(const FileSettings& folders)
{
    const auto key = [](const QString& field) { return FolderOf(field).toCaseFolded(); };
    return std::set{key(folders.inDir), key(folders.workDir), key(folders.outDir)}.size() == 3;
}

bool IsDottedAddress(const QString& host)
{
    const QHostAddress address(host);
    return address.protocol() == QAbstractSocket::IPv4Protocol && address.toString() == host;
}

} // namespace

DeviceConnectionDialog::DeviceConnectionDialog(QWidget* owner, std::unique_ptr<DeviceLink> link)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::DeviceConnectionDialog>())
    , m_link(std::move(link))
    , m_stored(Await(m_link->sources.Load()))
    , m_types(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    setModal(true);
    m_types->addButton(m_ui->com, int(ConnectionType::Com));
    m_types->addButton(m_ui->tcp, int(ConnectionType::Tcp));
    m_types->addButton(m_ui->file, int(ConnectionType::File));
    connect(m_types, &QButtonGroup::idToggled, this, &DeviceConnectionDialog::EnableChosenGroup);
    for (BrowseEdit* field : {m_ui->inDir, m_ui->workDir, m_ui->outDir})
        connect(field, &BrowseEdit::BrowseRequested, this, [field] { BrowseFolder(*field, FolderOf(field->text())); });

    FillLists();
    ShowSources();
}

DeviceConnectionDialog::~DeviceConnectionDialog() = default;

void DeviceConnectionDialog::accept()
{
    const server::DataSources sources = ReadSources();
    if (sources.type == ConnectionType::Tcp && sources.tcp.host != m_stored.tcp.host &&
        !IsDottedAddress(sources.tcp.host))
        PointAt(*m_ui->host);
    else if (sources.type == ConnectionType::File && !AreDifferent(sources.file))
        ShowMessage(this, "Входящий, рабочий и исходящий каталоги должны быть разными!");
    else if (TryCommand(this, [&] { Await(m_link->sources.Save(sources)); }))
        QDialog::accept();
}

void DeviceConnectionDialog::FillLists()
{
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        m_ui->portName->addItem(port.systemLocation());
    m_ui->portName->model()->sort(0);
    for (const int rate : ComSettings::BaudRates)
        m_ui->baudRate->addItem(QString::number(rate), rate);
    for (const auto& [name, parity] : Parities)
        m_ui->parity->addItem(name, int(parity));
    for (const auto& [name, stopBits] : StopBitCounts)
        m_ui->stopBits->addItem(name, int(stopBits));
    for (const int bits : DataBitCounts)
        m_ui->dataBits->addItem(QString::number(bits), bits);
}

void DeviceConnectionDialog::ShowSources()
{
    const auto& [type, com, tcp, file] = m_stored;
    // A kind that this panel does not know, from a newer server, shows as a serial port, as an empty protocol reads.
    QAbstractButton* typeButton = m_types->button(int(type));
    (typeButton ? typeButton : m_types->button(int(ConnectionType::Com)))->setChecked(true);

    SelectOrAdd(*m_ui->portName, com.portName);
    SelectCode(*m_ui->baudRate, com.baudRate);
    SelectCode(*m_ui->parity, int(com.parity));
    SelectCode(*m_ui->stopBits, int(com.stopBits));
    SelectCode(*m_ui->dataBits, com.dataBits);
    m_ui->dtrDsr->setChecked(com.dtrDsr);
    m_ui->rtsCts->setChecked(com.rtsCts);

    m_ui->host->setText(tcp.host);
    m_ui->port->setValue(tcp.port);
    m_ui->login->setText(tcp.login);
    m_ui->password->setText(tcp.password);

    m_ui->inDir->setText(file.inDir);
    m_ui->workDir->setText(file.workDir);
    m_ui->outDir->setText(file.outDir);
    m_ui->scanPeriod->setValue(int(file.scanPeriod.count()));
}

server::DataSources DeviceConnectionDialog::ReadSources() const
{
    return {.type = ConnectionType(m_types->checkedId()),
            .com = {.portName = m_ui->portName->currentText().trimmed(),
                    .baudRate = m_ui->baudRate->currentData().toInt(),
                    .parity = Parity(m_ui->parity->currentData().toInt()),
                    .stopBits = StopBits(m_ui->stopBits->currentData().toInt()),
                    .dataBits = m_ui->dataBits->currentData().toInt(),
                    .dtrDsr = m_ui->dtrDsr->isChecked(),
                    .rtsCts = m_ui->rtsCts->isChecked()},
            .tcp = {.host = m_ui->host->text().trimmed(),
                    .port = m_ui->port->value(),
                    .login = m_ui->login->text(),
                    .password = m_ui->password->text()},
            .file = {.inDir = m_ui->inDir->text(),
                     .workDir = m_ui->workDir->text(),
                     .outDir = m_ui->outDir->text(),
                     .scanPeriod = seconds(m_ui->scanPeriod->value())}};
}

void DeviceConnectionDialog::EnableChosenGroup()
{
    m_ui->comGroup->setEnabled(m_ui->com->isChecked());
    m_ui->tcpGroup->setEnabled(m_ui->tcp->isChecked());
    m_ui->fileGroup->setEnabled(m_ui->file->isChecked());
}

} // namespace velmora::console
