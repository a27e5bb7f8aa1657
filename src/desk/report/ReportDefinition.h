#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace velmora {
class DbConnection;
struct CompanyDetails;
} // namespace velmora

namespace velmora::desk {

class CCallQuery;

/// A row of `report`: its layout and the parts of its statement.
struct ReportDefinition
{
    /// The layout file.
    QString path;
    QString fields;
    QString whereClause;
    QString groupBy;
    QString orderBy;
    /// Whether the viewer shows the tree of groups.
    int groupTree = 0;

    /// An invoice shows bills, not calls.
    bool IsInvoice() const { return path.contains("Invoice.rpt"); }
};

/// The report with this id, its layout in `reportsDir`; none when there is no such row.
std::optional<ReportDefinition> ReadReportDefinition(DbConnection& db, int id, const QString& reportsDir);

/// The statement that feeds the report: the bills of the filter's period and owners for an invoice, else the report's
/// own clauses over the filter's calls.
QString ReportStatement(const ReportDefinition& report, const CCallQuery& query);

/// The seven parameters of every report, in the order in which they are set, and for an invoice "@BillsNote", which
/// says on a database that closes no bills where they are closed. The filter is described as it applies to the
/// statement.
std::vector<std::pair<QString, QString>> ReportParameters(const ReportDefinition& report, const CompanyDetails& company,
                                                          const CCallQuery& query, bool closesBills);

} // namespace velmora::desk
