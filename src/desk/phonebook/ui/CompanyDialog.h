#pragma once

#include "desk/phonebook/Phonebook.h"

#include <QDialog>

#include <memory>

namespace velmora::phonebook {

namespace Ui {
class CompanyDialog;
}

/// Adds a company (`id` 0) or edits one; "OK" stores it.
class CCompanyDialog : public QDialog
{
    Q_OBJECT

public:
    CCompanyDialog(QWidget* owner, int id);
    ~CCompanyDialog() override;

    int Id() const { return m_company.id; }
    QString Name() const { return m_company.name; }

    void accept() override;

private:
    std::unique_ptr<Ui::CompanyDialog> m_ui;
    Company m_company;
};

} // namespace velmora::phonebook
