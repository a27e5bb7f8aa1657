#include "desk/frame/MdLinkDeleter.h"

#include "support/DatabaseTest.h"
#include "support/Support.h"

#include <deque>

namespace velmora::desk {
namespace {

using enum LinkAction;
using grid::DeleteOutcome;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class LinkDeletion : public test::DatabaseTest, private IDeletionPrompts
{
protected:
    void SetUp() override
    {
        Db().Run("INSERT INTO [department] ([Id], [Name]) VALUES (1, 'Склад'), (2, 'Сбыт');"
                 "INSERT INTO [abonent] ([Id], [DepartmentId], [Name]) VALUES (1, 1, 'Орлов'), (2, 1, 'Зуев'), (3, 2, "
                 "'Ким');"
                 "INSERT INTO [ext] ([AbonentId], [Ext]) VALUES (1, '101'), (2, '102'), (3, '103');"
                 "INSERT INTO [pbx_call] ([Id], [AbonentId]) VALUES (1, 1), (2, 2), (3, 3)");
    }

    std::vector<DeleteOutcome> Delete(const QString& table, const std::vector<int>& ids,
                                      std::deque<LinkAnswer> answers = {})
    {
        m_answers = std::move(answers);
        m_asked.clear();
        std::vector<DeleteOutcome> outcomes;
        outcomes.reserve(ids.size());
        m_deleter.Begin(table, "p_del_" + table);
        for (const int id : ids)
            outcomes.push_back(m_deleter.DeleteRecord(id));
        m_deleter.Clear();
        EXPECT_TRUE(m_answers.empty());
        return outcomes;
    }

    qint64 Count(const QString& rows) { return Db().ScalarInt("SELECT COUNT(*) FROM " + rows); }

    CMdLinkDeleter m_deleter{Db(), *this};
    QStringList m_asked;
    QStringList m_errors;

private:
    LinkAnswer Ask(const LinkQuestion& question) override
    {
        EXPECT_FALSE(Db().InTransaction());
        m_asked.append(question.master + " " + question.detailDisplayName + (question.canSkip ? "" : " (below)"));
        if (m_answers.empty())
            return {};
        const LinkAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    bool ContinueAfter(const QString& error) override
    {
        m_errors.append(error);
        return true;
    }

    std::deque<LinkAnswer> m_answers;
};
VLM_ON_BOTH_ENGINES(LinkDeletion);

TEST_P(LinkDeletion, FollowsLinksToAnyDepthWithAnAnswerForEachRow)
{
    EXPECT_THAT(Delete("department", {1}, {{DeleteLinked}, {Release}, {DeleteLinked}, {DeleteLinked, true}}),
                ElementsAre(DeleteOutcome::Deleted));

    EXPECT_THAT(m_asked,
                ElementsAre("отдела \"Склад\" Абоненты", "абонента \"Орлов\" Звонки (below)",
                            "абонента \"Зуев\" Звонки (below)", "абонента \"Орлов\" Внутренние номера (below)"));
    EXPECT_EQ(Db().ScalarInt("SELECT SUM([Id]) FROM [abonent]"), 3);
    EXPECT_EQ(Count("[ext]"), 1);
    EXPECT_EQ(Count("[pbx_call]"), 2);
    EXPECT_EQ(Db().ScalarInt("SELECT [Id] FROM [pbx_call] WHERE [AbonentId] IS NULL"), 1);
}

TEST_P(LinkDeletion, SkipStopOrFailureAtALaterLinkUndoesTheEarlierOnes)
{
    EXPECT_THAT(Delete("abonent", {1}, {{DeleteLinked}, {Skip}}), ElementsAre(DeleteOutcome::Kept));
    EXPECT_THAT(Delete("abonent", {1}, {{DeleteLinked}, {Stop}}), ElementsAre(DeleteOutcome::Stop));
    Db().Run("UPDATE [md_link] SET [DeleteAllQuery] = 'DELETE FROM [missing]' WHERE [DetailTable] = 'ext'");
    EXPECT_THAT(Delete("abonent", {1}, {{DeleteLinked}, {DeleteLinked}}), ElementsAre(DeleteOutcome::Kept));

    EXPECT_THAT(m_errors, ElementsAre(testing::Truly([](const QString& text) { return text.contains("missing"); })));
    EXPECT_EQ(Count("[pbx_call]") + Count("[ext]") + Count("[abonent]"), 9);
}

TEST_P(LinkDeletion, AnAnswerForAllHoldsForOneLinkOfOneDeletion)
{
    // A statement for one id at a time serves as well as one for a list.
    Db().Run("UPDATE [md_link] SET [ClearLinkQuery] = 'UPDATE [ext] SET [AbonentId] = NULL WHERE [AbonentId] = @Id' "
             "WHERE [MasterTable] = 'abonent' AND [DetailTable] = 'ext'");
    EXPECT_THAT(Delete("abonent", {1, 2}, {{Release, true}, {Release}, {Skip}}),
                ElementsAre(DeleteOutcome::Deleted, DeleteOutcome::Kept));
    EXPECT_EQ(Count("[ext] WHERE [AbonentId] IS NULL"), 1);

    EXPECT_THAT(Delete("abonent", {2, 3}, {{Skip, true}}), ElementsAre(DeleteOutcome::Kept, DeleteOutcome::Kept));
    EXPECT_THAT(m_asked, ElementsAre("абонента \"Зуев\" Звонки"));
}

TEST_P(LinkDeletion, NeverDeletesTheDefaultRow)
{
    for (const char* table : {"operator", "currency", "profile"})
    {
        EXPECT_THAT(Delete(table, {1}), ElementsAre(DeleteOutcome::Kept)) << table;
        EXPECT_THAT(std::exchange(m_errors, {}),
                    ElementsAre("Запись с установленным атрибутом 'По умолчанию' не может быть удалена."));
    }
}

TEST_P(LinkDeletion, RollbackAsksOnlyAboutWhatOthersHaveAdded)
{
    Db().Run("INSERT INTO [operation] ([Id], [Name]) VALUES (5, 'Импорт');"
             "UPDATE [abonent] SET [OperationId] = 5 WHERE [Id] < 3;"
             "UPDATE [ext] SET [OperationId] = 5 WHERE [AbonentId] < 3;"
             "UPDATE [pbx_call] SET [OperationId] = 5 WHERE [Id] = 1;"
             "INSERT INTO [pbx_call_info] ([CallId]) VALUES (1)");

    EXPECT_THAT(Delete("operation", {5}, {{DeleteLinked}, {Release}}), ElementsAre(DeleteOutcome::Deleted));

    EXPECT_THAT(m_asked, ElementsAre("операции \"Импорт\" Звонки", "абонента \"Зуев\" Звонки (below)"));
    EXPECT_EQ(Count("[abonent]"), 1);
    EXPECT_EQ(Count("[pbx_call]"), 2);
    EXPECT_EQ(Count("[pbx_call_info]") + Count("[operation]"), 0);
}

TEST_P(LinkDeletion, LinksThatLeadInACircleDeleteNothing)
{
    Db().Run("INSERT INTO [md_link] ([MasterTable], [DetailTable]) VALUES ('ext', 'department')");

    EXPECT_THAT(test::ThrownText([&] { m_deleter.Begin("abonent", "p_del_abonent"); }).toStdString(),
                HasSubstr("abonent → ext → department → abonent"));
    EXPECT_EQ(m_deleter.DeleteRecord(1), DeleteOutcome::Stop);
    EXPECT_THAT(m_asked, IsEmpty());
    EXPECT_EQ(Count("[abonent]"), 3);
}

} // namespace
} // namespace velmora::desk
