#include "desk/phonebook/ui/PhoneNumberDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "desk/phonebook/ui/PhoneNumberForm.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace velmora::phonebook {

CPhoneNumberDialog::CPhoneNumberDialog(QWidget* owner, const DialSettings& dialing, int phoneId, int contactId)
    : QDialog(owner)
    , m_contactId(contactId)
{
    setWindowTitle("Телефонный номер");

    CPhonebookPhone phone;
    TryCommand(owner, [&] { phone = CPhonebookPhone::Load(DbGetConnection(), phoneId); });
    m_form = new PhoneNumberForm(std::move(phone), dialing, PhoneNumberForm::TypeOrder::ByName);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    layout->addWidget(buttons);
    resize(380, 300);
}

const CPhonebookPhone& CPhoneNumberDialog::Phone() const
{
    return m_form->Phone();
}

void CPhoneNumberDialog::accept()
{
    if (m_form->Save(m_contactId))
        QDialog::accept();
}

} // namespace velmora::phonebook
