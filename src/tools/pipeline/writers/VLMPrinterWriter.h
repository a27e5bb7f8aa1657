#pragma once

#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/writers/LinePrinter.h"
#include "tools/pipeline/writers/ReportingDayFile.h"
#include "tools/pipeline/writers/RoomTicket.h"

#include <QHash>

#include <map>

namespace velmora {

/// Prints a room ticket for each outgoing call that costs enough, and lists every outgoing call in a day file under
/// "data/ex". Until `Init` has found "printer.cfg" in the program folder it only passes calls on.
class CVLMPrinterWriter : public CVLMCallProcessor
{
public:
    explicit CVLMPrinterWriter(IVLMLog& log);

    /// False, after a report, when it should work and can't; it then stays disabled.
    bool Init();

    void ProcessCall(VLMCall& call) override;

private:
    void LoadNames();
    bool DeservesTicket(const VLMCall& call) const;

    IVLMLog& m_log;
    ReportingDayFile m_dayFile;
    /// Only for the categories that have a threshold.
    std::map<CallCategory, double> m_minCosts;
    int m_lineFeed = 2;
    int m_ticketNumber = 1;
    /// By extension.
    QHash<QString, RoomNames> m_rooms;
    /// By the id of the telephone code.
    QHash<int, QString> m_destinations;
    std::optional<LinePrinter> m_printer;
};

} // namespace velmora
