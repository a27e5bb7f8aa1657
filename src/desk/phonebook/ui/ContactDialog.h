#pragma once

#include "desk/phonebook/Phonebook.h"

#include <QDialog>

#include <memory>

class QListWidgetItem;

namespace velmora::phonebook {

namespace Ui {
class ContactDialog;
}

/// Adds or edits a contact; "OK" stores it. Companies, categories and lists made on the way stay in any case.
class CContactDialog : public QDialog
{
    Q_OBJECT

public:
    CContactDialog(QWidget* owner, Contact contact);
    ~CContactDialog() override;

    /// The stored contact, after "OK".
    ContactSummary Summary() const;

    void accept() override;

private:
    void EditCompany(int id);
    void EditCategory(int id);
    /// Null makes a new list.
    void EditList(QListWidgetItem* row);

    std::unique_ptr<Ui::ContactDialog> m_ui;
    Contact m_contact;
};

} // namespace velmora::phonebook
