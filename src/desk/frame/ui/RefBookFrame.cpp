#include "desk/frame/ui/RefBookFrame.h"

#include "common/Text.h"
#include "desk/frame/ui/GridWindow.h"

#include <QSplitter>
#include <QTabWidget>

#include <algorithm>

namespace velmora::desk {

namespace {

using enum Command;

constexpr MenuItem ContextMenu[] = {{AddRecord}, {DeleteRecords}, {SaveRecord},     {Separator},     {Cut},
                                    {Copy},      {Paste},         {Separator},      {Find, "Поиск"}, {FindNext},
                                    {Separator}, {SortAscending}, {SortDescending}, {Separator},     {Refresh}};

QStringList DetailTables(const OpenDocumentRequest& request)
{
    QStringList tables = SplitString(request.detailTable, u",");
    tables.removeIf([](const QString& table) { return table.isEmpty() || table == "dummy"; });
    return tables;
}

} // namespace

CRefBookFrame::CRefBookFrame(IDocumentHost& host)
    : m_host(host)
    , m_master(new CGridWindow(host, ContextMenu))
    , m_tabs(new QTabWidget)
{
    m_master->setObjectName("master");
    m_tabs->setObjectName("details");
    m_tabs->setDocumentMode(true);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        if (auto* detail = static_cast<CGridWindow*>(m_tabs->currentWidget()))
            detail->Refresh();
    });

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_master);
    splitter->addWidget(m_tabs);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
    splitter->setFocusProxy(m_master);
    SetContent(splitter);
}

void CRefBookFrame::Open(const OpenDocumentRequest& request)
{
    const QSignalBlocker noRefresh(m_tabs);
    if (request.masterTable != m_shown.masterTable || request.detailTable != m_shown.detailTable)
        RemoveTabs();
    m_shown = request;

    const bool isSetUp = m_master->Setup(request.masterTable, request.params);
    if (!isSetUp)
        RemoveTabs();

    const QStringList tables = isSetUp ? DetailTables(request) : QStringList();
    for (int i = 0; i < tables.size(); ++i)
    {
        if (i < m_tabs->count())
            Details()[i]->Setup(tables[i], request.params, m_master);
        else
            AddTab(tables[i], request.params);
    }
    m_tabs->setVisible(!tables.isEmpty());
}

bool CRefBookFrame::CanClose()
{
    return m_master->SaveParam() && std::ranges::all_of(Details(), &CGridWindow::SaveParam);
}

bool CRefBookFrame::QueryCommandStatus(Command command) const
{
    return GetFocusedGrid().QueryCommandStatus(command);
}

void CRefBookFrame::DoCommand(Command command)
{
    GetFocusedGrid().DoCommand(command);
}

CGridWindow& CRefBookFrame::GetFocusedGrid() const
{
    const bool inTabs = m_tabs->count() > 0 && m_tabs->isAncestorOf(focusWidget());
    return inTabs ? static_cast<CGridWindow&>(*m_tabs->currentWidget()) : *m_master;
}

std::vector<CGridWindow*> CRefBookFrame::Details() const
{
    std::vector<CGridWindow*> details;
    details.reserve(m_tabs->count());
    for (int i = 0; i < m_tabs->count(); ++i)
        details.push_back(static_cast<CGridWindow*>(m_tabs->widget(i)));
    return details;
}

void CRefBookFrame::AddTab(const QString& tableName, const grid::GridParams& params)
{
    auto* detail = new CGridWindow(m_host, ContextMenu, m_tabs);
    detail->Setup(tableName, params, m_master);
    m_master->AddDetail(*detail);
    m_tabs->addTab(detail, grid::GridGetDisplayName(detail->Grid()));
}

void CRefBookFrame::RemoveTabs()
{
    for (CGridWindow* detail : Details())
    {
        detail->SaveParam();
        delete detail;
    }
}

} // namespace velmora::desk
