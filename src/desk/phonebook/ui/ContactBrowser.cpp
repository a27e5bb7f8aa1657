#include "desk/phonebook/ui/ContactBrowser.h"

#include "common/db/DbHelper.h"
#include "common/db/DbLookup.h"
#include "common/ui/Messages.h"
#include "desk/phonebook/ui/ContactDialog.h"
#include "ui_ContactBrowser.h"

namespace velmora::phonebook {

namespace {

constexpr milliseconds TypingPause = 1s;

QStringList RowTexts(const ContactSummary& contact)
{
    return {contact.name, contact.company, contact.category, contact.jobTitle, contact.department, contact.note};
}

} // namespace

ContactBrowser::ContactBrowser(CAppEnvironment& environment, int contactId, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::ContactBrowser>())
    , m_onlyContactId(contactId)
{
    m_ui->setupUi(this);
    m_ui->companyFilter->Fill(NamesOf("company"), "");
    m_ui->categoryFilter->Fill(NamesOf("phonebook_category"), "");
    m_ui->listFilter->Fill(NamesOf("phonebook_list"), "");
    List().SetColumns(
        environment, "PhonebookListCtrl",
        {{"Имя", 130}, {"Компания", 130}, {"Категория", 60}, {"Должность", 85}, {"Отдел", 80}, {"Примечание", 150}});

    m_typingPause.setSingleShot(true);
    m_typingPause.setInterval(TypingPause);
    connect(&m_typingPause, &QTimer::timeout, this, &ContactBrowser::Refresh);
    for (const QLineEdit* edit : {m_ui->nameFilter, m_ui->companyFilter->lineEdit()})
        connect(edit, &QLineEdit::textEdited, &m_typingPause, qOverload<>(&QTimer::start));
    for (const DbComboBox* list : {m_ui->companyFilter, m_ui->categoryFilter, m_ui->listFilter})
        connect(list, &QComboBox::activated, this, &ContactBrowser::Refresh);

    connect(&List(), &QTreeWidget::itemSelectionChanged, this, [this] { emit ContactSelected(List().SelectedId()); });
    connect(m_ui->newContact, &QToolButton::clicked, this, &ContactBrowser::NewContact);
    connect(m_ui->editContact, &QToolButton::clicked, this, &ContactBrowser::EditContact);
    connect(m_ui->deleteContact, &QToolButton::clicked, this, &ContactBrowser::DeleteContact);
    Refresh();
}

ContactBrowser::~ContactBrowser() = default;

RecordListView& ContactBrowser::List() const
{
    return *m_ui->contacts;
}

ContactSummary ContactBrowser::SelectedContact() const
{
    const QTreeWidgetItem* row = List().SelectedRow();
    if (!row)
        return {};
    return {List().SelectedId(), row->text(0), row->text(1), row->text(2), row->text(3), row->text(4), row->text(5)};
}

void ContactBrowser::Refresh()
{
    m_typingPause.stop();
    List().clearSelection();
    List().clear();

    const ContactFilter filter{.contactId = m_onlyContactId,
                               .categoryId = m_ui->categoryFilter->CurrentId(),
                               .listId = m_ui->listFilter->CurrentId(),
                               .name = m_ui->nameFilter->text(),
                               .company = m_ui->companyFilter->currentText()};
    TryCommand(this, [&] {
        for (const ContactSummary& contact : Phonebook(DbGetConnection()).FindContacts(filter))
            List().AddRow(contact.id, RowTexts(contact));
    });
    List().SelectFirstRow();
}

void ContactBrowser::StopSearch()
{
    m_typingPause.stop();
}

void ContactBrowser::NewContact()
{
    StopSearch();
    TryCommand(this, [this] {
        const Contact selected = Phonebook(DbGetConnection()).LoadContact(List().SelectedId());
        CContactDialog dialog(this, {.companyId = selected.companyId, .categoryId = selected.categoryId});
        if (dialog.exec() == QDialog::Accepted)
            List().setCurrentItem(List().AddRow(dialog.Summary().id, RowTexts(dialog.Summary())));
    });
}

void ContactBrowser::EditContact()
{
    const int id = List().SelectedId();
    if (id <= 0)
        return;
    StopSearch();
    TryCommand(this, [&] {
        const Contact contact = Phonebook(DbGetConnection()).LoadContact(id);
        if (contact.id != id)
        {
            // Somebody else has deleted it.
            Refresh();
            return;
        }
        if (CContactDialog dialog(this, contact); dialog.exec() == QDialog::Accepted)
            List().SetSelectedTexts(RowTexts(dialog.Summary()));
    });
}

void ContactBrowser::DeleteContact()
{
    const int id = List().SelectedId();
    if (id <= 0)
        return;
    StopSearch();
    if (!AskYesNo(this, "Удалить контакт?") ||
        !TryCommand(this, [id] { Phonebook(DbGetConnection()).DeleteContact(id); }))
        return;
    QTreeWidgetItem* row = List().SelectedRow();
    List().setCurrentItem(nullptr);
    delete row;
}

} // namespace velmora::phonebook
