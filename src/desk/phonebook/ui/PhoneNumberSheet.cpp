#include "desk/phonebook/ui/PhoneNumberSheet.h"

#include "common/app/AppEnvironment.h"
#include "common/ui/Messages.h"
#include "desk/phonebook/ui/ContactBrowser.h"
#include "desk/phonebook/ui/PhoneNumberForm.h"

#include <QVBoxLayout>

namespace velmora::phonebook {

namespace {

QWizardPage* PageOf(const QString& title, QWidget* content)
{
    auto* page = new QWizardPage;
    page->setTitle(title);
    (new QVBoxLayout(page))->addWidget(content);
    return page;
}

} // namespace

CPhoneNumberSheet::CPhoneNumberSheet(QWidget* owner, CAppEnvironment& environment, CPhonebookPhone number)
    : QWizard(owner)
    , m_contacts(new ContactBrowser(environment, number.contactId))
    , m_form(new PhoneNumberForm(std::move(number), environment.Dialing(), PhoneNumberForm::TypeOrder::ById))
{
    setWindowTitle("Добавить набранный номер в телефонный справочник");
    setWizardStyle(ClassicStyle);
    setOption(NoBackButtonOnStartPage);
    addPage(PageOf("Поиск контакта", m_contacts));
    addPage(PageOf("Добавление телефона", m_form));
    resize(760, 420);
}

ContactSummary CPhoneNumberSheet::ChosenContact() const
{
    return m_contacts->SelectedContact();
}

bool CPhoneNumberSheet::validateCurrentPage()
{
    const int contactId = ChosenContact().id;
    if (contactId <= 0)
    {
        ShowMessage(this, "Для добавления телефонного номера в справочник, сначала нужно выбрать существующий контакт "
                          "или создать новый.");
        return false;
    }
    m_contacts->StopSearch();
    return !currentPage()->isFinalPage() || m_form->Save(contactId);
}

} // namespace velmora::phonebook
