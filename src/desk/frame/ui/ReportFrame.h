#pragma once

#include "desk/frame/ui/DocumentFrame.h"

namespace velmora::desk {

class CReportView;
class IDocumentHost;

inline constexpr const char* ReportCaption = "Отчет";

/// A report of the catalogue, built anew whenever a filter is applied. The request holds the report's id as its first
/// parameter.
class CReportFrame : public IDocumentFrame
{
    Q_OBJECT

public:
    explicit CReportFrame(IDocumentHost& host);

    void Open(const OpenDocumentRequest& request) override;
    bool CanClose() override { return true; }
    bool QueryCommandStatus(Command command) const override;
    void DoCommand(Command command) override;

    CReportView& View() const { return *m_view; }

private:
    IDocumentHost& m_host;
    CReportView* m_view;
    bool m_isListening = false;
};

} // namespace velmora::desk
