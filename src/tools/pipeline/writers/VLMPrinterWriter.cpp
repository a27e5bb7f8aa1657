#include "tools/pipeline/writers/VLMPrinterWriter.h"

#include "common/Exception.h"
#include "common/db/DbHelper.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/VLMSettings.h"
#include "tools/pipeline/books/VLMCodes.h"
#include "tools/pipeline/core/VLMLog.h"

#include <algorithm>

namespace velmora {
namespace {

constexpr std::pair<CallCategory, const char*> ThresholdKeys[] = {
    {CallCategory::Local, "MinLocalCost"},
    {CallCategory::LongDistance, "MinLongDistanceCost"},
    {CallCategory::International, "MinInternationalCost"},
    {CallCategory::Mobile, "MinMobileCost"},
};

QString PortPath(const VLMProfile& config)
{
    const QString port = config.GetParam("Port");
    return port.isEmpty() || port.compare("LPT1:", Qt::CaseInsensitive) == 0 ? "/dev/lp0" : port;
}

} // namespace

CVLMPrinterWriter::CVLMPrinterWriter(IVLMLog& log)
    : m_log(log)
    , m_dayFile(VLMSettings::DataDir() + "data/ex", log)
{}

bool CVLMPrinterWriter::Init()
{
    VLMProfile config;
    if (!config.Init(VLMSettings::ProgramDir() + "printer.cfg"))
        return true;
    if (!m_dayFile.Open())
        return false;

    for (const auto& [category, key] : ThresholdKeys)
    {
        if (const double minCost = config.GetDoubleParam(key);
            minCost > 0 || (minCost < 0 && category == CallCategory::Local))
            m_minCosts[category] = minCost;
    }
    m_lineFeed = std::max(config.GetLongParam("LineFeed", m_lineFeed), 0);

    try
    {
        LoadNames();
        m_printer.emplace(PortPath(config), m_log);
        return true;
    }
    catch (const std::exception& error)
    {
        m_log.ReportMessage(LogMessageType::Error, "PrinterWriter", "Ошибка инициализации", ErrorText(error));
        return false;
    }
}

void CVLMPrinterWriter::LoadNames()
{
    DbConnection& db = DbGetConnection();
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT x.[Ext], a.[Name] AS [AbonentName], d.[Name] AS [DepartmentName] FROM [ext] x "
                          "LEFT JOIN [abonent] a ON a.[Id] = x.[AbonentId] "
                          "LEFT JOIN [department] d ON d.[Id] = a.[DepartmentId] "
                          "ORDER BY x.[DateFrom] NULLS FIRST, x.[Id]"))
        m_rooms[row.GetString("Ext")] = {row.GetString("AbonentName"), row.GetString("DepartmentName")};
    for (const DbRecordset& row :
         db.OpenRecordset("SELECT [Id], [CountryName] || '->' || [CityName] AS [Name] FROM [tel_code]"))
        m_destinations[row.GetInt("Id")] = row.GetString("Name");
}

void CVLMPrinterWriter::ProcessCall(VLMCall& call)
{
    if (m_printer && call.IsData() && call.direction == CallDirection::Outgoing)
    {
        const RoomNames room = m_rooms.value(call.ext);
        const QString destination = call.telCode ? m_destinations.value(call.telCode->id) : QString();
        m_dayFile.WriteLines(call.Date(), {FormatCallLine(call, room, destination)});
        if (DeservesTicket(call))
            m_printer->QueuePrintText(FormatRoomTicket(call, m_ticketNumber++, room) + QString(m_lineFeed, u'\n'));
    }
    ProcessChildren(call);
}

bool CVLMPrinterWriter::DeservesTicket(const VLMCall& call) const
{
    const auto threshold = m_minCosts.find(call.category);
    return threshold == m_minCosts.end() || call.cost >= threshold->second;
}

} // namespace velmora
