#include "desk/frame/ui/ReportFrame.h"

#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/DocumentHost.h"
#include "desk/query/CallQuery.h"
#include "desk/report/ui/ReportView.h"

namespace velmora::desk {

CReportFrame::CReportFrame(IDocumentHost& host)
    : m_host(host)
    , m_view(new CReportView(host.Query(), host.Environment().Company(),
                             host.Environment().ProgramDir() + host.Config().reportFolder))
{
    SetContent(m_view);
}

void CReportFrame::Open(const OpenDocumentRequest& request)
{
    if (!m_isListening)
    {
        connect(&m_host.Query(), &CCallQuery::QueryChanged, m_view, &CReportView::RefreshReport);
        m_isListening = true;
    }
    const auto* id = request.params[0].As<qint64>();
    m_view->OpenReport(id ? static_cast<int>(*id) : 0);
}

bool CReportFrame::QueryCommandStatus(Command command) const
{
    // Searching has nothing to search in a report, so it is not offered.
    return command == Command::Refresh;
}

void CReportFrame::DoCommand(Command command)
{
    if (command == Command::Refresh)
        m_view->RefreshReport();
}

} // namespace velmora::desk
