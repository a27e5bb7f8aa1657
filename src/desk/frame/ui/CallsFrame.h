#pragma once

#include "desk/frame/ui/DocumentFrame.h"

#include <functional>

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
    /// What the grid's reading its rows again does with the frame's totals, which add up what it shows.
    enum class TotalsOnRead
    {
        Read,
        ReadAndWarnOfCut,
        /// The frame reads them itself.
        Left,
    };

    void OnQueryChanged();
    /// The empty name ends the grouping.
    void GroupBy(const QString& column);
    void OnGroup();
    void OnProperties();
    void OnAddToPhonebook();
    /// Runs `read`, which has the grid read its rows, and the totals follow as said.
    void ReadRows(TotalsOnRead totals, const std::function<void()>& read);
    void OnRowsRead();

    IDocumentHost& m_host;
    CGridWindow* m_grid;
    CPropertyWindow* m_properties = nullptr;
    /// Whatever has the grid read its rows, a sort of its own included, reads the totals too, unless this says else.
    TotalsOnRead m_totalsOnRead = TotalsOnRead::Read;
};

} // namespace velmora::desk
