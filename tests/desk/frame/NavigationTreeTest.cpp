#include "desk/frame/NavigationTree.h"

#include "support/DatabaseTest.h"

namespace velmora::desk {
namespace {

using testing::ElementsAre;
using testing::Field;

auto Named(const char* name)
{
    return Field(&TreeNodeData::name, QString(name));
}

TEST(NavigationTreeTest, QueryChildrenTakeTheirParentsParametersAndTheUsersRights)
{
    const test::TestInstallation installation;
    DbConnection& db = installation.Db();
    db.Run(
        "INSERT INTO [md_tree] ([TreeName], [Code], [ParentCode], [Image]) VALUES ('Other', 2, 1, 7), ('Own', 3, 1, 9);"
        "INSERT INTO [report] ([Id], [GroupName], [Name]) VALUES "
        "(901, 'О''Кей ?<Param2>?', 'Разрешен'), (902, 'О''Кей ?<Param2>?', 'Запрещен'), (903, 'Прочие', 'Чужой')");
    db.Run("INSERT INTO [user_report] ([UserId], [ReportId]) VALUES (@Id, 901), (@Id, 903)",
           {{"@Id", installation.AddUser("clerk", "1")}});
    VLMUser user;
    user.Init(db, "clerk", "1");

    const auto nodes = NavigationTree(db, "Own", user, AccessObjectType::Report)
                           .LoadLevel({.code = 1,
                                       .fixedChildren = false,
                                       .childrenQuery = "SELECT [Id], [Name], [Id] AS [Param1] FROM [report] WHERE "
                                                        "[GroupName] = '?<Param1>?' AND [Id] > ?<Param2>? ?<Nothing>?",
                                       .request = {.params = {"О'Кей ?<Param2>?", 900}}});

    ASSERT_THAT(nodes, ElementsAre(Named("Разрешен")));
    EXPECT_EQ(nodes[0].image, 9);
    EXPECT_EQ(nodes[0].request.params, (grid::GridParams{901}));
}

} // namespace
} // namespace velmora::desk
