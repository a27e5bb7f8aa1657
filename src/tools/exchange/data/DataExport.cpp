#include "tools/exchange/data/DataExport.h"

#include "common/Clock.h"
#include "common/db/DbHelper.h"
#include "common/work/WorkerContext.h"
#include "tools/exchange/data/ExchangeFile.h"

#include <QFileInfo>

#include <optional>

namespace velmora {
namespace {

/// A section, written from the export view "e_" + table.
struct ExportSection
{
    std::optional<ExportGroup> group;
    const char* table;
    const char* order;
    /// The view's last column, which the row does not carry but the choice of carriers filters by.
    const char* carrierColumn = nullptr;
    /// Left out when only codes and zones are wanted.
    bool isTariff = false;
};

using enum ExportGroup;

// In the order written, so that every section follows those of the rows it names.
const ExportSection Sections[] = {
    {std::nullopt, "user", "[Login]"},
    {std::nullopt, "operation", "[GUID]"},
    {Settings, "settings", "[CompanyName]"},
    {Settings, "device", "[Name]"},
    {Settings, "trunk_group", "[DeviceName], [Name]"},
    {Settings, "operator", "[Name]", "Id"},
    {Settings, "trunk", "[TrunkGroupName], [Name]"},
    {Settings, "tenant", "[Name]"},
    {Settings, "replace_map", "[Code]"},
    {Codes, "tel_code", "[Full_code]"},
    {Phonebook, "phonebook_category", "[Name]"},
    {Phonebook, "phonebook_list", "[Name]"},
    {Phonebook, "company", "[Name]"},
    {Phonebook, "phonebook", "[Name]"},
    {Phonebook, "phonebook_phone", "[Country_code], [City_code], [Region_code], [Phone]"},
    {Phonebook, "phonebook_list_rel", "[PhonebookName], [CompanyName], [PhonebookListName]"},
    {Organisation, "enterprise", "[Name]"},
    {Organisation, "department", "[EnterpriseName], [Name]"},
    {Organisation, "abonent", "[EnterpriseName], [DepartmentName], [Name]"},
    {Organisation, "acct_code", "[DeviceName], [DateFrom], [AcctCode]"},
    {Organisation, "ext", "[DeviceName], [DateFrom], [Ext]"},
    {Organisation, "mobile_no", "[MobileNumber]"},
    {Tariffs, "currency", "[Name]"},
    {Tariffs, "currency_rate", "[CurrencyName], [DateFrom]"},
    {Tariffs, "profile", "[Name]"},
    {Tariffs, "profile_data", "[ProfileName], [DateFrom]"},
    {Tariffs, "operator", "[Name]", "Id"},
    // Restricted like the rest of the carriers' rows, so that a database without the others takes the file.
    {Tariffs, "vat", "[OperatorName], [DateFrom]", "OperatorId"},
    {Tariffs, "holiday", "[OperatorName], [Day], [Month], [Year]", "OperatorId"},
    {Tariffs, "zone", "[OperatorName], [Name]", "OperatorId"},
    {Tariffs, "zone_code", "[OperatorName], [ZoneName], [Full_code]", "OperatorId"},
    {Tariffs, "zone_tariff", "[OperatorName], [ZoneName], [DateFrom]", "OperatorId", true},
    {Tariffs, "zone_code_tariff", "[OperatorName], [ZoneName], [Full_code], [DateFrom]", "OperatorId", true},
    {Security, "user", "[Login]"},
    {Security, "user_function", "[UserLogin], [AccessFunctionId]"},
    {Security, "user_refbook", "[UserLogin], [AccessRefbookId]"},
    {Security, "user_report", "[UserLogin], [ReportId]"},
    {Security, "user_cti_line", "[UserLogin], [LineName]"},
};

class Export
{
public:
    Export(const ExportRequest& request, IWorkerContext& worker)
        : m_request(request)
        , m_worker(worker)
        , m_db(DbGetConnection())
    {
        for (const int id : request.operators)
            m_operatorList << QString::number(id);
    }

    void Run()
    {
        std::vector<const ExportSection*> sections;
        for (const ExportSection& section : Sections)
        {
            if (IsWanted(section))
                sections.push_back(&section);
        }

        qint64 total = 0;
        for (const ExportSection* section : sections)
            total += m_db.ScalarInt("SELECT COUNT(*) FROM " + Query(*section, false) + " [rows]");
        m_worker.SetFileName(m_request.fileName);
        m_worker.SetRange(0, total);
        m_worker.SetCurrent(0);

        ExchangeFileWriter file(m_request.fileName);
        file.WriteHeader();
        for (const ExportSection* section : sections)
            Write(file, *section);
        file.Flush();
    }

private:
    bool IsWanted(const ExportSection& section) const
    {
        if (section.group && !m_request.groups.testFlag(*section.group))
            return false;
        return !section.isTariff || m_request.tariffMode == TariffMode::CodesZonesAndTariffs;
    }

    /// A parenthesised SELECT, or with `ordered` a plain one.
    QString Query(const ExportSection& section, bool ordered) const
    {
        QString sql = QString("SELECT * FROM [e_%1]").arg(section.table);
        if (section.group == Tariffs && section.carrierColumn && !m_operatorList.isEmpty())
            sql += QString(" WHERE [%1] IN (%2)").arg(section.carrierColumn, m_operatorList.join(','));
        return ordered ? sql + " ORDER BY " + section.order : '(' + sql + ')';
    }

    void Write(ExchangeFileWriter& file, const ExportSection& section)
    {
        file.WriteLine(u"<table>");
        file.WriteLine(QString(section.table));
        DbRecordset rows = m_db.OpenRecordset(Query(section, true), {}, DbFetch::Stream);
        const int columns = rows.GetFieldCount() - (section.carrierColumn ? 1 : 0);
        std::vector<DbType> types;
        QString line;
        for (; !rows.IsEOF(); rows.MoveNext())
        {
            m_worker.CheckPoint();
            if (types.empty())
            {
                for (int column = 0; column < columns; ++column)
                    types.push_back(rows.GetFieldType(column));
            }
            line.clear();
            for (int column = 0; column < columns; ++column)
            {
                if (column > 0)
                    line += u'\t';
                line += ExchangeValueText(rows.GetValue(column), types[column]);
            }
            file.WriteRow(line);
            m_worker.SetCurrent(++m_written);
        }
        file.WriteLine(u"<endtable>");
    }

    const ExportRequest& m_request;
    IWorkerContext& m_worker;
    DbConnection& m_db;
    QStringList m_operatorList;
    qint64 m_written = 0;
};

} // namespace

QString DefaultExportFileName()
{
    const DateParts today = SplitDateTime(Clock::Today());
    return QString::asprintf("export_%04d_%02d_%02d.vlm", today.year, today.month, today.day);
}

void ExportData(const ExportRequest& request, IWorkerContext& worker)
{
    const QFileInfo file(request.fileName);
    if (file.exists() && !file.isDir() && !worker.Ask("Файл уже существует, перезаписать?"))
        throw WorkStopped();
    Export(request, worker).Run();
}

} // namespace velmora
