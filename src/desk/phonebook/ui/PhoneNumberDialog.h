#pragma once

#include "desk/phonebook/PhonebookPhone.h"

#include <QDialog>

namespace velmora::phonebook {

class PhoneNumberForm;

/// Adds a number to a contact (`phoneId` 0) or edits one. "OK" stores it and links its calls.
class CPhoneNumberDialog : public QDialog
{
    Q_OBJECT

public:
    CPhoneNumberDialog(QWidget* owner, const DialSettings& dialing, int phoneId, int contactId);

    /// The stored number, after "OK".
    const CPhonebookPhone& Phone() const;

    void accept() override;

private:
    PhoneNumberForm* m_form;
    int m_contactId;
};

} // namespace velmora::phonebook
