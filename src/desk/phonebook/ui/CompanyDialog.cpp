#include "desk/phonebook/ui/CompanyDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "ui_CompanyDialog.h"

namespace velmora::phonebook {

namespace {

using Form = Ui::CompanyDialog;

constexpr std::pair<QLineEdit * Form::*, QString Company::*> TextFields[] = {
    {&Form::name, &Company::name},   {&Form::country, &Company::country}, {&Form::city, &Company::city},
    {&Form::email, &Company::email}, {&Form::web, &Company::web},         {&Form::address, &Company::address},
    {&Form::note, &Company::note},
};

} // namespace

CCompanyDialog::CCompanyDialog(QWidget* owner, int id)
    : QDialog(owner)
    , m_ui(std::make_unique<Form>())
    , m_company{.id = id}
{
    m_ui->setupUi(this);
    TryCommand(owner, [&] { m_company = Phonebook(DbGetConnection()).LoadCompany(id); });
    for (const auto& [edit, text] : TextFields)
        (*m_ui.*edit)->setText(m_company.*text);
}

CCompanyDialog::~CCompanyDialog() = default;

void CCompanyDialog::accept()
{
    for (const auto& [edit, text] : TextFields)
        m_company.*text = (*m_ui.*edit)->text();
    if (TryCommand(this, [this] { m_company.id = Phonebook(DbGetConnection()).SaveCompany(m_company); }))
        QDialog::accept();
}

} // namespace velmora::phonebook
