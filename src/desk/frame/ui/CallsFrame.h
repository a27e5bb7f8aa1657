#pragma once

#include "desk/frame/ui/DocumentFrame.h"

namespace velmora::desk {

class CGridWindow;
class CPropertyWindow;
class IDocumentHost;

/// The calls that the filter selects, one by one or grouped by a column.
class CCallsFrame : public IDocumentFrame
{
    Q_OBJECT

public:
    explicit CCallsFrame(IDocumentHost& host);

    void Open(const OpenDocumentRequest& request) override;
    bool CanClose() override;
    bool QueryCommandStatus(Command command) const override;
    void DoCommand(Command command) override;

private:
    void OnQueryChanged();
    /// The empty name ends the grouping.
    void GroupBy(const QString& column);
    void OnGroup();
    void OnProperties();
    void OnAddToPhonebook();

    IDocumentHost& m_host;
    CGridWindow* m_grid;
    CPropertyWindow* m_properties = nullptr;
};

} // namespace velmora::desk
