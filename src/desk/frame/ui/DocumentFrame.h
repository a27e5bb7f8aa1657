#pragma once

#include "desk/frame/OpenDocumentRequest.h"
#include "desk/frame/ui/Command.h"

#include <QWidget>

namespace velmora::desk {

/// A window in a tab of the main frame. Its kinds are listed in DocumentArea.cpp.
class IDocumentFrame : public QWidget
{
    Q_OBJECT

public:
    /// Called again whenever its caption is opened again.
    virtual void Open(const OpenDocumentRequest& request) = 0;
    /// Saves the pending changes and the layouts; false when a change can't be saved.
    virtual bool CanClose() = 0;

    /// Whether the command is enabled. Asked whenever the program is idle, so it must be quick.
    virtual bool QueryCommandStatus(Command command) const = 0;
    /// The frame shows what it throws.
    virtual void DoCommand(Command command) = 0;

signals:
    void Closed();

protected:
    /// Fills the document with the widget, which takes the focus for it.
    void SetContent(QWidget* content);

    void closeEvent(QCloseEvent* event) override;
};

} // namespace velmora::desk
