#include "phone/ui/PhonebookTab.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "desk/phonebook/PhonebookPhone.h"
#include "desk/phonebook/ui/ContactBrowser.h"
#include "desk/phonebook/ui/PhoneNumberDialog.h"
#include "phone/CallCenter.h"
#include "phone/ClientSettings.h"
#include "phone/ContactNumbers.h"
#include "phone/ui/ClientWindows.h"
#include "ui_PhonebookTab.h"

namespace velmora::phone {
namespace {

constexpr int NumberColumn = 1;
/// How much more of the height the contacts get than their numbers.
constexpr int ContactsStretch = 3;

} // namespace

CPhonebookTab::CPhonebookTab(CallCenter& callCenter, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::PhonebookTab>())
    , m_callCenter(callCenter)
    , m_contacts(new phonebook::ContactBrowser(callCenter.Settings(), 0, this))
{
    m_ui->setupUi(this);
    m_ui->layout->insertWidget(0, m_contacts, ContactsStretch);
    m_ui->phones->SetColumns(callCenter.Settings(), "PhonebookPhoneListCtrl",
                             {{"Тип", 130}, {"Номер", 130}, {"Примечание", 200}});
    m_ui->phones->setContextMenuPolicy(Qt::CustomContextMenu);
    m_contacts->List().setContextMenuPolicy(Qt::CustomContextMenu);

    connect(m_contacts, &phonebook::ContactBrowser::ContactSelected, this, &CPhonebookTab::LoadPhones);
    connect(&m_contacts->List(), &QTreeWidget::itemActivated, m_contacts, &phonebook::ContactBrowser::EditContact);
    connect(&m_contacts->List(), &QWidget::customContextMenuRequested, this, &CPhonebookTab::ShowContactMenu);
    connect(m_ui->phones, &QTreeWidget::itemActivated, this, &CPhonebookTab::Dial);
    connect(m_ui->phones, &QWidget::customContextMenuRequested, this, &CPhonebookTab::ShowPhoneMenu);
    connect(m_ui->addPhone, &QToolButton::clicked, this, [this] { RunPhoneDialog(0); });
    connect(m_ui->editPhone, &QToolButton::clicked, this, &CPhonebookTab::EditPhone);
    connect(m_ui->deletePhone, &QToolButton::clicked, this, &CPhonebookTab::DeletePhone);
}

CPhonebookTab::~CPhonebookTab() = default;

void CPhonebookTab::LoadPhones()
{
    m_ui->phones->clear();
    TryCommand(this, [this] {
        for (const ContactNumber& number :
             LoadContactNumbers(DbGetConnection(), m_callCenter.Settings(), m_contacts->SelectedContact().id))
            m_ui->phones->AddRow(number.id, {number.typeName, number.dialString, number.note});
    });
}

void CPhonebookTab::RunPhoneDialog(int phoneId)
{
    const int contactId = m_contacts->SelectedContact().id;
    if (contactId <= 0)
        return;
    phonebook::CPhoneNumberDialog dialog(this, m_callCenter.Settings().Dialing(), phoneId, contactId);
    if (RunModal(dialog))
        LoadPhones();
}

void CPhonebookTab::EditPhone()
{
    if (const int phoneId = m_ui->phones->SelectedId(); phoneId > 0)
        RunPhoneDialog(phoneId);
}

void CPhonebookTab::DeletePhone()
{
    const int phoneId = m_ui->phones->SelectedId();
    if (phoneId <= 0 || !AskYesNo(this, "Удалить телефонный номер?", ClientCaption))
        return;
    if (TryCommand(this, [&] { phonebook::CPhonebookPhone::Delete(DbGetConnection(), phoneId); }))
        LoadPhones();
}

void CPhonebookTab::Dial()
{
    if (const QTreeWidgetItem* row = m_ui->phones->SelectedRow())
        m_callCenter.SendDial({row->text(NumberColumn)});
}

void CPhonebookTab::ShowContactMenu()
{
    if (m_contacts->SelectedContact().id <= 0)
        return;
    PopUpMenu(*this, {{"Редактировать контакт", [this] { m_contacts->EditContact(); }},
                      {"Удалить контакт", [this] { m_contacts->DeleteContact(); }},
                      {"Новый контакт", [this] { m_contacts->NewContact(); }}});
}

void CPhonebookTab::ShowPhoneMenu()
{
    if (!m_ui->phones->SelectedRow())
        return;
    PopUpMenu(*this, {{"Позвонить", [this] { Dial(); }},
                      {"Редактировать номер", [this] { EditPhone(); }},
                      {"Удалить номер", [this] { DeletePhone(); }},
                      {"Добавить номер", [this] { RunPhoneDialog(0); }}});
}

} // namespace velmora::phone
