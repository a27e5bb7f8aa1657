#include "desk/query/CallQuery.h"
#include "setup/schema/Schema.h"
#include "support/DatabaseTest.h"

#include <QRegularExpression>

namespace velmora::desk {
namespace {

class DeskMetadata : public test::DatabaseTest
{
protected:
    void ExpectHeadings(const QString& grid, const QString& select)
    {
        const DbRecordset rows = Db().OpenRecordset(select);
        for (int i = 0; i < rows.GetFieldCount(); ++i)
        {
            EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [md_field] JOIN [md_table] t ON t.[Name] = [TableName] "
                                     "WHERE [TableName] = @Grid AND lower([md_field].[Name]) = lower(@Field)",
                                     {{"@Grid", grid}, {"@Field", rows.GetFieldName(i)}}),
                      1)
                << qPrintable(grid + "." + rows.GetFieldName(i));
        }
    }
};
VLM_ON_BOTH_ENGINES(DeskMetadata);

TEST_P(DeskMetadata, EveryColumnOfEveryGridHasAHeading)
{
    for (const DbRecordset& grid : Db().OpenRecordset("SELECT * FROM [md_table] WHERE [SelectQuery] LIKE 'SELECT %'"))
        ExpectHeadings(grid.GetString("Name"),
                       grid.GetString("SelectQuery").replace(QRegularExpression(R"(\?<\w+>\?)"), "1"));

    setup::Schema::CustomerPlugin().Apply(Db());
    for (const QString table : {"pbx_call", "cti_call"})
    {
        CCallQuery query(table);
        query.LoadCustomFields(Db());
        ExpectHeadings(table, query.GetSelectSql());
        for (const auto& column : query.Catalogue().Columns())
        {
            query.SetGroupColumn(column.alias);
            ExpectHeadings(table + '_' + column.alias, query.GetSelectSql());
        }
    }
}

TEST_P(DeskMetadata, EveryLinkHasItsWordsAndStatementsThatRun)
{
    for (const DbRecordset& link : Db().OpenRecordset("SELECT * FROM [md_link]"))
    {
        SCOPED_TRACE(qPrintable(link.GetString("MasterTable") + " <- " + link.GetString("DetailTable")));
        EXPECT_FALSE(link.IsNull("MasterDescription") || link.IsNull("DetailDisplayName"));
        Db().Scalar("SELECT [" + link.GetString("MasterNameField") + "] FROM [" + link.GetString("MasterTable") + "]");
        Db().Scalar(link.GetString("CheckQuery").replace("%d", "1"));
        Db().Prepare(link.GetString("DeleteAllQuery"));
        if (!link.GetBool("IsStrongLink"))
            Db().Prepare(link.GetString("ClearLinkQuery"));
    }
}

TEST(DeskRollback, ReachesEveryTableWithAnOperationId)
{
    const test::TestInstallation installation;
    EXPECT_EQ(installation.Db().Scalar(
                  "SELECT group_concat(t.name) FROM sqlite_schema t, pragma_table_info(t.name) c "
                  "WHERE t.type = 'table' AND c.name = 'OperationId' "
                  "AND t.name NOT IN (SELECT [DetailTable] FROM [md_link] WHERE [MasterTable] = 'operation')"),
              DbValue());
}

} // namespace
} // namespace velmora::desk
