#include "phone/Journal.h"

#include "common/Text.h"
#include "phone/PeriodText.h"
#include "phone/support/TestClient.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"

namespace velmora::phone {
namespace {

using namespace test;

class StoredCalls : public DatabaseTest
{
protected:
    StoredCalls()
    {
        Db().Run(R"(
            INSERT INTO [department] ([Id], [EnterpriseId], [Name]) VALUES (71, 1, 'Сбыт'), (72, 1, 'Склад');
            INSERT INTO [abonent] ([Id], [DepartmentId], [Name]) VALUES (81, 71, 'Иванова'), (82, 72, 'Петрова');
            INSERT INTO [company] ([Id], [Name]) VALUES (91, 'Заря');
            INSERT INTO [phonebook] ([Id], [CompanyId], [Name]) VALUES (92, 91, 'Орлов');
            INSERT INTO [cti_call] ([GUID], [Note]) VALUES ('in progress', 'Скидка 5%'))");
        Add("a", "2026-12-01 08:00:00", "10", 81, 60, "");
        Add("b", "2026-12-01 12:00:00", "21", 82, 0, "Скидка 5%");
        Add("c", "2026-12-02 00:00:00", "22", 82, 5, "скидка 50");
        Add("d", "2026-12-02 12:00:00", "22", 81, 5, "д'Артаньян");
        Add("e", "2026-12-03 12:00:00", "22", 81, 5, "");
        Db().Run("UPDATE [cti_call] SET [PhonebookId] = 92 WHERE [DialNumber] = 'a'");
    }

    void Add(const char* number, const char* start, const char* ext, int abonentId, int duration, const char* note)
    {
        Db().Run(
            "INSERT INTO [cti_call] ([GUID], [CallDateTime], [CallTime], [DialNumber], [Ext], [AbonentId], [Ring], "
            "[Duration], [TOrigin], [Note]) VALUES (@Guid, @Start, @Time, @Number, @Ext, @Abonent, 5, @Duration, 128, "
            "@Note)",
            {{"@Guid", NewGuid()},
             {"@Start", At(start)},
             {"@Time", TimeOfDayOf(At(start))},
             {"@Number", number},
             {"@Ext", ext},
             {"@Abonent", abonentId},
             {"@Duration", duration},
             {"@Note", note}});
    }

    /// The numbers of the calls found, run together.
    QString Found(const ClientSettings& settings, const JournalFilter& filter)
    {
        const auto calls = Journal(Db(), settings).Find(filter);
        if (!calls)
            return "no query";
        QString numbers;
        for (const CallPtr& call : *calls)
            numbers += call->GetDialNumber();
        return numbers;
    }
};
VLM_ON_BOTH_ENGINES(StoredCalls);

TEST_P(StoredCalls, AreFoundByEachCriterionNewestFirst)
{
    const LoggedOnSettings settings;
    const std::pair<JournalFilter, const char*> cases[] = {
        {{.ext = "  "}, "no query"},
        {{.ext = "1"}, "ba"},
        {{.ext = "2", .maxRows = 2}, "ed"},
        {{.number = "c"}, "c"},
        {{.name = " орл "}, "a"},
        {{.comment = "СКИДКА"}, "cb"},
        {{.comment = "5%"}, "b"},
        {{.comment = "д'А"}, "d"},
        {{.enterpriseId = 1, .departmentId = 72}, "cb"},
        {{.abonentId = 81, .conditions = {{"cti_call_vw.Duration", "<", "60"}}}, "ed"},
    };
    for (const auto& [filter, numbers] : cases)
        EXPECT_EQ(Found(settings, filter), numbers);
}

TEST_P(StoredCalls, AreFoundInEveryKindOfPeriod)
{
    const LoggedOnSettings settings;
    for (const auto& [text, numbers] : {std::pair{"01.12.2026 - 01.12.2026", "ba"},
                                        {"01.12.2026 10:00:00 - 02.12.2026", "dcb"},
                                        {"01.12.2026 - 02.12.2026 12:00:00", "cba"},
                                        {"02.12.2026 - ...", "edc"},
                                        {"... - 01.12.2026", "ba"},
                                        {"01.12.2026 - 02.12.2026, 09:00:00 - 18:00:00", "db"},
                                        {"01.12.2026 - 02.12.2026, 09:00:00 - ...", "db"},
                                        {"... - ..., ... - 12:00:00", "ca"}})
    {
        const std::optional<CPeriodRange> period = ParsePeriod(text);
        ASSERT_TRUE(period) << text;
        EXPECT_EQ(FormatPeriod(*period), text);
        EXPECT_EQ(Found(settings, {.period = period}), numbers) << text;
    }
}

TEST_P(StoredCalls, OfOtherDepartmentsStayHiddenFromABoundUser)
{
    const int userId = Installation().AddUser("clerk", "secret", {103});
    Db().Run("UPDATE [user] SET [DepartmentId] = 72 WHERE [Id] = @Id", {{"@Id", userId}});
    const LoggedOnSettings settings("clerk", "secret");

    EXPECT_EQ(Found(settings, {}), "cb");
    EXPECT_EQ(Found(settings, {.departmentId = 71}), "cb");
    EXPECT_EQ(Found(settings, {.abonentId = 81}), "");
}

TEST_P(StoredCalls, KeepTheirTimesAndAMissedOneStaysMissed)
{
    const LoggedOnSettings settings;
    const std::vector<CallPtr> calls = Journal(Db(), settings).Find({.ext = "1"}).value();
    const CCtiCall& missed = *calls.at(0);
    const CCtiCall& answered = *calls.at(1);

    EXPECT_TRUE(missed.IsUnanswered());
    EXPECT_EQ(missed.GetWaitTimeText(Clock::Now()), "00:05");
    EXPECT_FALSE(answered.IsUnanswered());
    EXPECT_EQ(answered.GetTalkTimeText(Clock::Now()), "01:00");
    EXPECT_EQ(answered.GetContactName(), "Орлов (Заря)");
    EXPECT_EQ(answered.GetOriginName(), "Входящий");
}

TEST(PeriodText, RefusesWhatIsNoPeriod)
{
    for (const char* text :
         {"01.12.2026", "вчера - сегодня", "31.02.2026 - 01.03.2026", "01.12.2026 - 02.12.2026, 09:00"})
        EXPECT_EQ(ParsePeriod(text), std::nullopt) << text;
}

} // namespace
} // namespace velmora::phone
