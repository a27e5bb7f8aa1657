#include "common/app/AppEnvironment.h"
#include "common/ui/CheckListView.h"
#include "desk/SampleCalls.h"
#include "desk/phonebook/ui/CompanyDialog.h"
#include "desk/phonebook/ui/ContactBrowser.h"
#include "desk/phonebook/ui/ContactDialog.h"
#include "desk/phonebook/ui/GroupingDialog.h"
#include "desk/phonebook/ui/PhoneNumberDialog.h"
#include "desk/phonebook/ui/PhoneNumberSheet.h"
#include "desk/phonebook/ui/RecordListView.h"
#include "support/DatabaseTest.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

#include <QLineEdit>

namespace velmora::phonebook {
namespace {

using namespace test;
using testing::ElementsAre;

/// Presses a button of the contact dialog, and gives a name in the dialog that it opens.
template <typename Dialog>
void Name(QDialog& contact, const char* button, const QString& name)
{
    OnDialog<Dialog>([=](QDialog& dialog) {
        Type(dialog, "name", name);
        SaveScreenshot(dialog, QString("phonebook-") + button);
        Click(dialog, "OK");
    });
    Click(contact, button);
}

void Press(QWizard& wizard, QWizard::WizardButton button)
{
    wizard.button(button)->click();
}

class PhonebookWindows : public DatabaseTest
{
protected:
    PhonebookWindows()
    {
        AddSampleCalls(Db());
        m_environment.LoadDbSettings();
    }

    MessageBoxes m_boxes;
    CAppEnvironment m_environment;
    Phonebook m_book{Db()};
};
VLM_ON_BOTH_ENGINES(PhonebookWindows);

TEST_P(PhonebookWindows, AddsACallsNumberToANewContactAndCompanyOnce)
{
    const CPhonebookPhone number{.phone = "222222", .cityCode = "3952"};
    CPhoneNumberSheet sheet(nullptr, m_environment, number);
    sheet.show();
    Press(sheet, QWizard::NextButton);
    EXPECT_TRUE(m_boxes.Take().value(0).startsWith("Для добавления телефонного номера"));

    OnDialog<CContactDialog>([](QDialog& dialog) {
        Click(dialog, "OK");
        Type(dialog, "name", "Сидоров Олег");
        Type(dialog, "jobTitle", "Снабженец");
        Name<CCompanyDialog>(dialog, "newCompany", "АО Байкал");
        Name<GroupingDialog>(dialog, "newCategory", "Поставщики");
        Name<GroupingDialog>(dialog, "newList", "Сибирь");
        SaveScreenshot(dialog, "phonebook-contact");
        Click(dialog, "OK");
    });
    Click(sheet, "newContact");
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Введите имя"));
    SaveScreenshot(sheet, "phonebook-search");
    Press(sheet, QWizard::NextButton);
    SaveScreenshot(sheet, "phonebook-number");
    Press(sheet, QWizard::FinishButton);

    const ContactSummary chosen = sheet.ChosenContact();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(chosen.DisplayName(), "Сидоров Олег (АО Байкал)");
    EXPECT_EQ(m_book.FindContacts({.listId = m_book.LoadContact(chosen.id).listIds.at(0)}).at(0).category,
              "Поставщики");
    EXPECT_EQ(Db().ScalarInt("SELECT [PhonebookId] FROM [pbx_call] WHERE [Id] = 4"), chosen.id);

    CPhoneNumberSheet again(nullptr, m_environment, {.contactId = 170, .phone = "222222", .cityCode = "3952"});
    again.show();
    Press(again, QWizard::NextButton);
    Press(again, QWizard::FinishButton);
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Такой номер телефона уже принадлежит контакту 'Сидоров Олег'"));
    EXPECT_TRUE(again.isVisible());
}

TEST_P(PhonebookWindows, FindsEditsAndDeletesContacts)
{
    ContactBrowser browser(m_environment);
    int selected = 0;
    QObject::connect(&browser, &ContactBrowser::ContactSelected, [&](int id) { selected = id; });
    browser.show();
    Type(browser, "nameFilter", "петров");
    EXPECT_EQ(selected, 0);
    ASSERT_TRUE(WaitUntil([&] { return selected == 170; }));

    OnDialog<CContactDialog>([](QDialog& dialog) {
        Name<CCompanyDialog>(dialog, "editCompany", "ООО Лютик");
        Name<GroupingDialog>(dialog, "editCategory", "Заказчики");
        auto& lists = Find<CCheckListView>(dialog, "lists");
        lists.setCurrentRow(0);
        Name<GroupingDialog>(dialog, "editList", "Главные");
        lists.item(1)->setCheckState(Qt::Unchecked);
        Click(dialog, "OK");
    });
    Click(browser, "editContact");
    EXPECT_EQ(browser.SelectedContact().DisplayName(), "Петров Илья (ООО Лютик)");
    EXPECT_EQ(m_book.LoadCompany(140).city, "Иркутск");
    EXPECT_THAT(m_book.LoadContact(170).listIds, ElementsAre(161));
    EXPECT_EQ(Db().Scalar("SELECT [Name] FROM [phonebook_list] WHERE [Id] = 161"), DbValue("Главные"));

    OnDialog<CContactDialog>([](QDialog& dialog) {
        Type(dialog, "name", "Коллега");
        Click(dialog, "OK");
    });
    Click(browser, "newContact");
    EXPECT_EQ(m_book.FindContacts({.contactId = selected}).at(0).category, "Заказчики");

    m_boxes.Answer(QMessageBox::Yes);
    Click(browser, "deleteContact");
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(browser.List().topLevelItemCount(), 2);
    EXPECT_TRUE(m_book.FindContacts({.name = "Коллега"}).empty());

    browser.List().setColumnWidth(1, 222);
    EXPECT_EQ(ContactBrowser(m_environment).List().columnWidth(1), 222);
}

TEST_P(PhonebookWindows, AddsANumberWithTheOfficesCodesAndEditsIt)
{
    CPhoneNumberDialog adding(nullptr, m_environment.Dialing(), 0, 171);
    adding.show();
    Type(adding, "phone", "111111");
    Choose(adding, "type", "Факс");
    SaveScreenshot(adding, "phonebook-number-dialog");
    Click(adding, "OK");

    CPhoneNumberDialog editing(nullptr, m_environment.Dialing(), adding.Phone().id, 171);
    editing.show();
    EXPECT_EQ(Find<QLineEdit>(editing, "cityCode").text(), "495");
    Type(editing, "cityCode", "3952");
    Click(editing, "OK");
    EXPECT_THAT(Integers(Db(), "SELECT [PhoneTypeId] FROM [phonebook_phone]"), ElementsAre(4));
    EXPECT_THAT(Integers(Db(), "SELECT [PhonebookId] FROM [pbx_call] ORDER BY [Id]"),
                ElementsAre(171, 171, 171, -1, -1));
}

} // namespace
} // namespace velmora::phonebook
