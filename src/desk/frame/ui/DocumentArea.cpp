#include "desk/frame/ui/DocumentArea.h"

#include "common/ui/Appearance.h"
#include "desk/frame/ui/CallsFrame.h"
#include "desk/frame/ui/JournalFrame.h"
#include "desk/frame/ui/RefBookFrame.h"
#include "desk/frame/ui/ReportFrame.h"

#include <QMdiSubWindow>
#include <QTabBar>

#include <algorithm>

namespace velmora::desk {

namespace {

template <typename Frame>
IDocumentFrame* Make(IDocumentHost& host)
{
    return new Frame(host);
}

struct DocumentKind
{
    const char* captionPrefix;
    const char* icon;
    IDocumentFrame* (*make)(IDocumentHost&);
};

constexpr DocumentKind DocumentKinds[] = {
    {"Справочник", "address-book-new", Make<CRefBookFrame>},
    {CallsCaption, "call-start", Make<CCallsFrame>},
    {JournalCaption, "view-history", Make<CJournalFrame>},
    {ReportCaption, "office-report", Make<CReportFrame>},
};

} // namespace

DocumentArea::DocumentArea(IDocumentHost& host, QWidget* parent)
    : QMdiArea(parent)
    , m_host(host)
{
    setViewMode(TabbedView);
    setDocumentMode(true);
    setTabsClosable(true);
    setTabsMovable(true);
    findChild<QTabBar*>()->setExpanding(false);
}

void DocumentArea::Open(const QString& caption, const OpenDocumentRequest& request)
{
    IDocumentFrame* document = Find(caption);
    if (!document)
        document = Create(caption);
    if (!document)
        return;

    document->Open(request);
    setActiveSubWindow(static_cast<QMdiSubWindow*>(document->parentWidget()));
    document->setFocus();
}

IDocumentFrame* DocumentArea::Find(const QString& caption) const
{
    const auto found = m_documents.find(caption);
    return found == m_documents.end() ? nullptr : found->second;
}

IDocumentFrame* DocumentArea::ActiveDocument() const
{
    const QMdiSubWindow* tab = currentSubWindow();
    return tab && !tab->isHidden() ? static_cast<IDocumentFrame*>(tab->widget()) : nullptr;
}

IDocumentFrame* DocumentArea::Create(const QString& caption)
{
    const auto* kind =
        std::ranges::find_if(DocumentKinds, [&](const DocumentKind& k) { return caption.startsWith(k.captionPrefix); });
    if (kind == std::end(DocumentKinds))
        return nullptr;

    IDocumentFrame* document = kind->make(m_host);
    document->setWindowTitle(caption);
    m_documents[caption] = document;
    connect(document, &IDocumentFrame::Closed, this, [this, caption] { m_documents.erase(caption); });

    QMdiSubWindow* tab = addSubWindow(document, Qt::FramelessWindowHint);
    tab->setWindowIcon(Icon(kind->icon));
    tab->showMaximized();
    return document;
}

} // namespace velmora::desk
