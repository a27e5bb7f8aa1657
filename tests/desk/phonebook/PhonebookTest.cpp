#include "desk/phonebook/Phonebook.h"

#include "desk/SampleCalls.h"
#include "desk/phonebook/PhonebookPhone.h"
#include "desk/phonebook/Relinking.h"
#include "support/DatabaseTest.h"
#include "support/Support.h"
#include "tools/base/DialSettings.h"

namespace velmora::phonebook {
namespace {

using test::Integers;
using test::ThrownText;
using testing::ElementsAre;

class PhonebookStorage : public test::DatabaseTest
{
protected:
    PhonebookStorage() { test::AddSampleCalls(Db()); }

    QList<int> ContactsOfCalls(const QString& table = "pbx_call")
    {
        return Integers(Db(), "SELECT [PhonebookId] FROM " + table + " ORDER BY [Id]");
    }

    void Break(const QString& procedure)
    {
        Db().Run("UPDATE [sys_proc] SET [ProcText] = 'DELETE FROM nowhere' WHERE [Name] = @Name",
                 {{"@Name", procedure}});
        Db().ForgetProcedures();
    }

    Phonebook m_book{Db()};
};
VLM_ON_BOTH_ENGINES(PhonebookStorage);

TEST_P(PhonebookStorage, FindsContactsOnlyWhenAskedForSomething)
{
    const std::pair<ContactFilter, QList<int>> cases[] = {
        {{}, {}},
        {{.name = "Пе", .company = "   "}, {}},
        {{.name = " пЕТ"}, {170, 171}},
        {{.name = "%%%"}, {}},
        {{.company = "ромашка"}, {170}},
        {{.categoryId = 150}, {170}},
        {{.listId = 161}, {170, 171}},
        {{.listId = 160, .name = "Анна"}, {}},
        {{.contactId = 171, .name = "Петров"}, {171}},
    };
    for (const auto& [filter, expected] : cases)
    {
        QList<int> found;
        for (const ContactSummary& contact : m_book.FindContacts(filter))
            found << contact.id;
        EXPECT_EQ(found, expected) << filter.name << filter.company << filter.listId;
    }
}

TEST_P(PhonebookStorage, SavesAContactWithItsListsOrNotAtAll)
{
    Contact contact = m_book.LoadContact(170);
    contact.categoryId = 0;
    contact.listIds = {161};
    m_book.SaveContact(contact);
    EXPECT_TRUE(Db().Scalar("SELECT [CategoryId] FROM [phonebook] WHERE [Id] = 170").IsNull());

    Break("p_ins_phonebook_list_rel");
    contact.name = "Другой";
    EXPECT_THROW(m_book.SaveContact(contact), DbException);
    EXPECT_EQ(m_book.LoadContact(170).name, "Петров Илья");
    EXPECT_THAT(m_book.LoadContact(170).listIds, ElementsAre(161));
}

TEST_P(PhonebookStorage, LinksTheCallsOfANumberInEveryTableUntilItsContactIsDeleted)
{
    for (const QString table : {"mobile_call", "cti_call"})
        Db().Run("INSERT INTO " + table + " ([Id], [TelCodeId], [PhoneNumber]) " +
                 "SELECT [Id], [TelCodeId], [PhoneNumber] FROM [pbx_call]");
    const int contact = m_book.SaveContact({.name = "Новый", .listIds = {160}});
    CPhonebookPhone{.contactId = contact, .phone = "11-11 11", .countryCode = "7", .cityCode = "3952"}.Save(Db());
    EXPECT_THAT(ContactsOfCalls(), ElementsAre(contact, contact, 171, -1, -1));
    EXPECT_THAT(ContactsOfCalls("mobile_call"), ElementsAre(contact, contact, -1, -1, -1));
    EXPECT_EQ(ContactsOfCalls("cti_call"), ContactsOfCalls("mobile_call"));

    m_book.DeleteContact(contact);
    EXPECT_THAT(ContactsOfCalls(), ElementsAre(-1, -1, 171, -1, -1));
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [phonebook_phone]"), 0);
}

TEST_P(PhonebookStorage, RefusesEmptyAndTakenNumbersAndStoresNothingOnAFailure)
{
    CPhonebookPhone first{.contactId = 170, .phone = "222222", .countryCode = "7", .cityCode = "495"};
    first.Save(Db());
    first.Save(Db());

    CPhonebookPhone second{.contactId = 171, .phone = " - ", .countryCode = "7", .cityCode = "495", .regionCode = "1"};
    const auto save = [&] { second.Save(Db()); };
    EXPECT_EQ(ThrownText(save), "Введите номер телефона");
    second.phone = "22-22-22";
    EXPECT_EQ(ThrownText(save), "Такой номер телефона уже принадлежит контакту 'Петров Илья'");

    second.cityCode = "3952";
    Break("p_update_cti_calls_by_phonebook2");
    EXPECT_THROW(save(), DbException);
    EXPECT_EQ(second.id, 0);
    EXPECT_THAT(Integers(Db(), "SELECT [Id] FROM [phonebook_phone]"), ElementsAre(first.id));
    EXPECT_THAT(ContactsOfCalls(), ElementsAre(170, -1, 171, -1, -1));
}

TEST_P(PhonebookStorage, RelinksAllCallsByFullAndLocalNumbers)
{
    Db().Run(R"(
        INSERT INTO [phonebook_phone] ([PhonebookId], [Country_code], [City_code], [Region_code], [Phone]) VALUES
            (171, '7', '495', NULL, '11-11-11'), (170, '49', '30', NULL, '5111111'), (171, '7', '495', '', '222222'),
            (170, '', '', '', '');
        INSERT INTO [ext] ([DeviceId], [Ext], [AbonentId], [DateFrom]) VALUES (1, '103', 121, '2020-01-01');
    )");
    RelinkAllCalls(Db(), PbxRelinking, DialSettings::Load(Db()));
    EXPECT_THAT(ContactsOfCalls(), ElementsAre(170, 171, 170, -1, -1));
    EXPECT_EQ(Db().ScalarInt("SELECT [AbonentId] FROM [pbx_call] WHERE [Id] = 5"), 121);
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT([TempNumber]) FROM [pbx_call]"), 0);
}

} // namespace
} // namespace velmora::phonebook
