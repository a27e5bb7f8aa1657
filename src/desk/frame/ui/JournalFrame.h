#pragma once

#include "desk/frame/ui/DocumentFrame.h"

namespace velmora::desk {

class CGridWindow;
class IDocumentHost;

/// The journal of imports. Deleting a row rolls its operation back.
class CJournalFrame : public IDocumentFrame
{
    Q_OBJECT

public:
    explicit CJournalFrame(IDocumentHost& host);

    void Open(const OpenDocumentRequest& request) override;
    bool CanClose() override;
    bool QueryCommandStatus(Command command) const override;
    void DoCommand(Command command) override;

private:
    CGridWindow* m_grid;
};

} // namespace velmora::desk
