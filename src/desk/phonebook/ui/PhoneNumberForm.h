#pragma once

#include "desk/phonebook/PhonebookPhone.h"

#include <QWidget>

#include <memory>

namespace velmora::phonebook {

namespace Ui {
class PhoneNumberForm;
}

/// The fields of a telephone number, for its dialog and for the wizard.
class PhoneNumberForm : public QWidget
{
    Q_OBJECT

public:
    enum class TypeOrder
    {
        ById,
        ByName,
    };

    /// A number that is not stored yet gets the office's codes where it has none.
    PhoneNumberForm(CPhonebookPhone phone, const DialSettings& dialing, TypeOrder typeOrder);
    ~PhoneNumberForm() override;

    /// Stores the number as the contact's. False when the user has been told why it was not.
    bool Save(int contactId);
    const CPhonebookPhone& Phone() const { return m_phone; }

private:
    std::unique_ptr<Ui::PhoneNumberForm> m_ui;
    CPhonebookPhone m_phone;
};

} // namespace velmora::phonebook
