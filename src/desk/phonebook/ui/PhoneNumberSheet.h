#pragma once

#include "desk/phonebook/Phonebook.h"
#include "desk/phonebook/PhonebookPhone.h"

#include <QWizard>

namespace velmora {
class CAppEnvironment;
}

namespace velmora::phonebook {

class ContactBrowser;
class PhoneNumberForm;

/// The wizard that adds a call's number to the phone book: a contact is chosen or made, then the number is stored.
///
///     CPhoneNumberSheet sheet(this, environment, {.contactId = 17, .phone = "1234567", .countryCode = "7"});
///     if (sheet.exec() == QDialog::Accepted) …
class CPhoneNumberSheet : public QWizard
{
    Q_OBJECT

public:
    /// `number` has what is known of the call; its `contactId` is the contact that the call has already, if any.
    CPhoneNumberSheet(QWidget* owner, CAppEnvironment& environment, CPhonebookPhone number = {});

    /// The contact chosen on the first page.
    ContactSummary ChosenContact() const;

    bool validateCurrentPage() override;

private:
    ContactBrowser* m_contacts;
    PhoneNumberForm* m_form;
};

} // namespace velmora::phonebook
