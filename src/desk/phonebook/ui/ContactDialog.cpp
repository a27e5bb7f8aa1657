#include "desk/phonebook/ui/ContactDialog.h"

#include "common/db/DbHelper.h"
#include "common/db/DbLookup.h"
#include "common/ui/Messages.h"
#include "desk/phonebook/ui/CompanyDialog.h"
#include "desk/phonebook/ui/GroupingDialog.h"
#include "ui_ContactDialog.h"

namespace velmora::phonebook {

namespace {

using Form = Ui::ContactDialog;

constexpr std::pair<QLineEdit * Form::*, QString Contact::*> TextFields[] = {
    {&Form::name, &Contact::name},         {&Form::department, &Contact::department},
    {&Form::jobTitle, &Contact::jobTitle}, {&Form::email, &Contact::email},
    {&Form::address, &Contact::address},   {&Form::ext, &Contact::ext},
    {&Form::roomNo, &Contact::roomNo},     {&Form::note, &Contact::note},
};

void FillAndSelect(DbComboBox* list, const QString& table, int id)
{
    list->Fill(NamesOf(table));
    list->setCurrentIndex(list->findData(id));
}

/// Selects the row that a dialog has just stored, under its present name.
void ShowStored(DbComboBox* list, int id, const QString& name)
{
    if (!list->SelectId(id))
    {
        list->addItem(name, id);
        list->SelectId(id);
    }
    list->setItemText(list->currentIndex(), name);
}

} // namespace

CContactDialog::CContactDialog(QWidget* owner, Contact contact)
    : QDialog(owner)
    , m_ui(std::make_unique<Form>())
    , m_contact(std::move(contact))
{
    m_ui->setupUi(this);
    for (const auto& [edit, text] : TextFields)
        (*m_ui.*edit)->setText(m_contact.*text);
    FillAndSelect(m_ui->company, "company", m_contact.companyId);
    FillAndSelect(m_ui->category, "phonebook_category", m_contact.categoryId);
    m_ui->lists->Fill(NamesOf("phonebook_list"));
    m_ui->lists->SetCheckedIds(m_contact.listIds);

    connect(m_ui->newCompany, &QToolButton::clicked, this, [this] { EditCompany(0); });
    connect(m_ui->editCompany, &QToolButton::clicked, this, [this] { EditCompany(m_ui->company->CurrentId()); });
    connect(m_ui->newCategory, &QToolButton::clicked, this, [this] { EditCategory(0); });
    connect(m_ui->editCategory, &QToolButton::clicked, this, [this] { EditCategory(m_ui->category->CurrentId()); });
    connect(m_ui->newList, &QToolButton::clicked, this, [this] { EditList(nullptr); });
    connect(m_ui->editList, &QToolButton::clicked, this, [this] { EditList(m_ui->lists->selectedItems().value(0)); });
}

CContactDialog::~CContactDialog() = default;

ContactSummary CContactDialog::Summary() const
{
    return {.id = m_contact.id,
            .name = m_contact.name,
            .company = m_ui->company->currentText(),
            .category = m_ui->category->currentText(),
            .jobTitle = m_contact.jobTitle,
            .department = m_contact.department,
            .note = m_contact.note};
}

void CContactDialog::EditCompany(int id)
{
    if (CCompanyDialog dialog(this, id); dialog.exec() == Accepted)
        ShowStored(m_ui->company, dialog.Id(), dialog.Name());
}

void CContactDialog::EditCategory(int id)
{
    GroupingDialog dialog(this, Grouping::Category, id, id > 0 ? m_ui->category->currentText() : QString());
    if (dialog.exec() == Accepted)
        ShowStored(m_ui->category, dialog.Id(), dialog.Name());
}

void CContactDialog::EditList(QListWidgetItem* row)
{
    GroupingDialog dialog(this, Grouping::List, row ? CCheckListView::IdOf(*row) : 0, row ? row->text() : QString());
    if (dialog.exec() != Accepted)
        return;
    if (row)
        row->setText(dialog.Name());
    else
        m_ui->lists->AddRow(dialog.Id(), dialog.Name(), Qt::Checked);
}

void CContactDialog::accept()
{
    for (const auto& [edit, text] : TextFields)
        m_contact.*text = (*m_ui.*edit)->text();
    m_contact.companyId = m_ui->company->CurrentId();
    m_contact.categoryId = m_ui->category->CurrentId();
    m_contact.listIds = m_ui->lists->CheckedIds();

    if (m_contact.name.isEmpty())
    {
        ShowMessage(this, "Введите имя");
        m_ui->name->setFocus();
    }
    else if (TryCommand(this, [this] { m_contact.id = Phonebook(DbGetConnection()).SaveContact(m_contact); }))
    {
        QDialog::accept();
    }
}

} // namespace velmora::phonebook
