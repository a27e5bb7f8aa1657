#pragma once

#include "desk/frame/ui/DocumentFrame.h"

#include <vector>

class QTabWidget;

namespace velmora::desk {

class CGridWindow;
class IDocumentHost;

/// A reference book above the tabs of what belongs to its current record. Commands go to the grid that had the focus
/// last.
class CRefBookFrame : public IDocumentFrame
{
    Q_OBJECT

public:
    explicit CRefBookFrame(IDocumentHost& host);

    void Open(const OpenDocumentRequest& request) override;
    bool CanClose() override;
    bool QueryCommandStatus(Command command) const override;
    void DoCommand(Command command) override;

private:
    CGridWindow& GetFocusedGrid() const;
    std::vector<CGridWindow*> Details() const;
    void AddTab(const QString& tableName, const grid::GridParams& params);
    void RemoveTabs();

    IDocumentHost& m_host;
    CGridWindow* m_master;
    QTabWidget* m_tabs;
    OpenDocumentRequest m_shown;
};

} // namespace velmora::desk
