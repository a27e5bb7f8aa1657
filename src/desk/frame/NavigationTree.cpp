#include "desk/frame/NavigationTree.h"

#include "common/db/DbConnection.h"

#include <QRegularExpression>

namespace velmora::desk {

namespace {

const QStringList ParamNames{"Param1", "Param2", "Param3"};

TreeNodeData ReadNode(const DbRecordset& row)
{
    return {.name = row.GetString("Name"),
            .code = row.GetInt("Code"),
            .image = row.GetIntOrZero("Image"),
            .hasChildren = row.GetBool("HasChildren"),
            .fixedChildren = row.GetBool("FixedChildren"),
            .childrenQuery = row.GetString("ChildrenQuery"),
            .showDocument = row.GetBool("ShowDocument"),
            .commonDocName = row.GetString("CommonDocName"),
            .request = {.masterTable = row.GetString("MasterTable"), .detailTable = row.GetString("DetailTable")}};
}

/// The marker of a text stands between the query's own apostrophes.
QString MarkerText(const DbValue& value)
{
    if (const auto* number = value.As<qint64>())
        return QString::number(*number);
    if (const auto* text = value.As<QString>())
        return QString(*text).replace("'", "''");
    return {};
}

QString SubstituteParams(const QString& query, const grid::GridParams& params)
{
    static const QRegularExpression marker(R"(\?<(.*?)>\?)");

    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : marker.globalMatch(query))
    {
        result += query.sliced(copied, match.capturedStart() - copied);
        if (const qsizetype index = ParamNames.indexOf(match.captured(1)); index >= 0)
            result += MarkerText(params[index]);
        copied = match.capturedEnd();
    }
    return result + query.sliced(copied);
}

} // namespace

NavigationTree::NavigationTree(DbConnection& db, QString treeName, const VLMUser& user, AccessObjectType accessType)
    : m_db(db)
    , m_treeName(std::move(treeName))
    , m_user(user)
    , m_accessType(accessType)
{}

std::vector<TreeNodeData> NavigationTree::LoadLevel(const TreeNodeData& parent) const
{
    DbRecordset rows = m_db.OpenRecordset(
        "SELECT * FROM [md_tree] WHERE [TreeName] = @Tree AND [ParentCode] = @Parent ORDER BY [Code]",
        {{"@Tree", m_treeName}, {"@Parent", parent.code}});

    std::vector<TreeNodeData> nodes;
    if (parent.fixedChildren)
    {
        for (const DbRecordset& row : rows)
        {
            if (const int itemId = row.GetInt("ItemId"); itemId <= 0 || CheckAccess(itemId, 0))
                nodes.push_back(ReadNode(row));
        }
    }
    else if (!rows.IsEOF())
    {
        const TreeNodeData model = ReadNode(rows);
        for (const DbRecordset& row : m_db.OpenRecordset(SubstituteParams(parent.childrenQuery, parent.request.params)))
        {
            if (const int id = row.GetInt("Id"); id > 0 && !CheckAccess(0, id))
                continue;

            TreeNodeData& node = nodes.emplace_back(model);
            node.name = row.GetString("Name");
            for (qsizetype i = 0; i < ParamNames.size(); ++i)
                node.request.params[i] = row.HasField(ParamNames[i]) ? row.GetValue(ParamNames[i]) : DbValue();
        }
    }
    return nodes;
}

bool NavigationTree::CheckAccess(int groupId, int objectId) const
{
    return m_user.CheckAccessRigths(m_accessType, groupId, objectId);
}

} // namespace velmora::desk
