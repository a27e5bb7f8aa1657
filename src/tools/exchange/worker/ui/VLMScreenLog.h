#pragma once

#include "tools/exchange/worker/ui/ScreenLogWindow.h"
#include "tools/pipeline/core/VLMCallProcessor.h"
#include "tools/pipeline/core/VLMLog.h"

#include <deque>
#include <mutex>

namespace velmora {

/// The log of an import, in a window that each message brings up. As a node of a chain it reports the errors of the
/// calls that pass. Reporting never waits for the window, which catches up in portions and so stays responsive.
class VLMScreenLog final : public QObject, public IVLMLog, public CVLMCallProcessor
{
public:
    /// A child of `owner`, like its window.
    explicit VLMScreenLog(QWidget* owner);

    void ReportMessage(LogMessageType type, const QString& source, const QString& message,
                       const QString& param = {}) override;
    void WriteString(const QString& text) override;
    void ProcessCall(VLMCall& call) override;

private:
    using Piece = ScreenLogWindow::Piece;

    void Enqueue(std::span<const Piece> pieces);
    void ShowPortion();

    ScreenLogWindow* m_window;
    std::mutex m_mutex;
    /// `ShowPortion` is due whenever this is not empty.
    std::deque<Piece> m_waiting;
    bool m_hasNewMessage = false;
};

} // namespace velmora
