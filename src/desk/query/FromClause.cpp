#include "desk/query/FromClause.h"

#include "common/db/SqlTokenizer.h"

#include <QSet>

#include <iterator>

namespace velmora::desk {

namespace {

struct Join
{
    const char* table;
    /// "{calls}" stands for the call table.
    const char* on;
    /// What is joined under the name `table`, when it is not that table itself.
    const char* source = nullptr;
};

/// Each comes after the joins that its condition names.
constexpr Join Joins[] = {
    {"abonent", "{calls}.[AbonentId] = abonent.[Id]"},
    {"department", "abonent.[DepartmentId] = department.[Id]"},
    {"enterprise", "department.[EnterpriseId] = enterprise.[Id]"},
    {"mobile_no", "{calls}.[MobileNoId] = mobile_no.[Id]"},
    {"tel_code", "{calls}.[TelCodeId] = tel_code.[Id]"},
    {"trunk",
     "{calls}.[Trunk] = trunk.[Name] AND {calls}.[OperatorId] = trunk.[OperatorId] "
     "AND {calls}.[DeviceId] = trunk.[DeviceId]",
     "call_trunk_vw"},
    {"cc_user_area", "{calls}.[UserAreaId] = cc_user_area.[Id]"},
    {"phonebook", "{calls}.[PhonebookId] = phonebook.[Id]"},
    {"company", "phonebook.[CompanyId] = company.[Id]"},
    {"phonebook_category", "phonebook.[CategoryId] = phonebook_category.[Id]"},
    {"phonebook_list_rel", "phonebook.[Id] = phonebook_list_rel.[PhonebookId]", "phonebook_member_vw"},
    {"phonebook_list", "phonebook_list_rel.[ListId] = phonebook_list.[Id]"},
    {"call_category", "{calls}.[CallCategoryId] = call_category.[Id]"},
    {"call_direction", "{calls}.[CallDirectionId] = call_direction.[Id]"},
    {"operator", "{calls}.[OperatorId] = operator.[Id]"},
    {"processing", "{calls}.[ProcessingId] = processing.[Id]"},
};

QSet<QString> NamedTables(const QString& sql)
{
    QSet<QString> tables;
    QStringView name;
    for (const SqlToken& token : TokenizeSql(sql))
    {
        if (token.text == u"." && !name.isEmpty())
            tables << name.toString().toLower();

        if (token.kind == SqlToken::Kind::Word)
            name = token.text;
        else if (token.kind == SqlToken::Kind::QuotedName)
            name = token.text.sliced(1).chopped(1);
        else
            name = {};
    }
    return tables;
}

} // namespace

QString BuildFromClause(const QString& table, const QString& clauses)
{
    QSet<QString> needed = NamedTables(clauses);
    QString joins;
    // Without std::views::reverse, which clang-tidy 14 cannot read in libstdc++ 12.
    for (auto each = std::rbegin(Joins); each != std::rend(Joins); ++each)
    {
        const Join& join = *each;
        if (!needed.contains(join.table))
            continue;
        const QString on = QString(join.on).replace("{calls}", table);
        const QString alias = join.source ? QString("[%1] AS ").arg(join.source) : QString();
        joins.prepend(QString(" LEFT JOIN %1[%2] ON %3").arg(alias, join.table, on));
        needed |= NamedTables(on);
    }
    return table + joins;
}

} // namespace velmora::desk
