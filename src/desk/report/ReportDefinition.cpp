#include "desk/report/ReportDefinition.h"

#include "common/db/DbConnection.h"
#include "desk/query/CallQuery.h"
#include "tools/base/OfficeSettings.h"

namespace velmora::desk {

std::optional<ReportDefinition> ReadReportDefinition(DbConnection& db, int id, const QString& reportsDir)
{
    DbRecordset row = db.OpenRecordset("SELECT * FROM [report] WHERE [Id] = @Id", {{"@Id", id}});
    if (row.IsEOF())
        return std::nullopt;
    return ReportDefinition{.path = reportsDir + row.GetString("File"),
                            .fields = row.GetString("Fields"),
                            .whereClause = row.GetString("WhereClause"),
                            .groupBy = row.GetString("GroupBy"),
                            .orderBy = row.GetString("OrderBy"),
                            .groupTree = row.GetInt("GroupTree")};
}

QString ReportStatement(const ReportDefinition& report, const CCallQuery& query)
{
    if (report.IsInvoice())
        return query.GetBillsSql();
    return query.BuildReportSql(report.fields, report.whereClause, report.groupBy, report.orderBy);
}

std::vector<std::pair<QString, QString>> ReportParameters(const ReportDefinition& report, const CompanyDetails& company,
                                                          const CCallQuery& query, bool closesBills)
{
    std::vector<std::pair<QString, QString>> parameters{
        {"@CompanyAddress", company.address},
        {"@CompanyEmail", company.email},
        {"@CompanyURL", company.url},
        {"@CompanyFax", company.fax},
        {"@CompanyName", company.name},
        {"@CompanyPhone", company.phone},
        {"@FilterDescription", report.IsInvoice() ? query.GetBillsDescription() : query.GetDescription()},
    };
    if (report.IsInvoice())
    {
        parameters.emplace_back("@BillsNote", closesBills ? QString()
                                                          : "\nСчета закрываются только на базе данных PostgreSQL, "
                                                            "а эта база — файл SQLite.");
    }
    return parameters;
}

} // namespace velmora::desk
