#include "desk/frame/ui/DocumentFrame.h"

#include <QVBoxLayout>

namespace velmora::desk {

void IDocumentFrame::SetContent(QWidget* content)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(content);
    setFocusProxy(content);
}

void IDocumentFrame::closeEvent(QCloseEvent*)
{
    // The failure has been shown. Staying open would trap a user whose database has gone away.
    CanClose();
    emit Closed();
}

} // namespace velmora::desk
