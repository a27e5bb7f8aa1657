#pragma once

#include <QString>

namespace velmora {

class ImportFileReader;
class ImportSession;

/// Stores the rows of the section that the reader has just begun, each by updating the row of the target database
/// that has its key or by inserting a new one. Rows name their related rows; an unknown one fails the run where the
/// table requires it. False, with the section left for the next `NextTable` to skip, when no table has that name.
bool ImportTableSection(const QString& table, ImportSession& session, ImportFileReader& reader);

/// The columns of each table's section, in file order, which its export view must deliver: ["tel_code", "Country_code
/// City_code …"]. For a test that holds the views to them.
QList<std::pair<QString, QStringList>> TableSectionColumns();

} // namespace velmora
