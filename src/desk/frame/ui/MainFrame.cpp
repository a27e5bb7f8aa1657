#include "desk/frame/ui/MainFrame.h"

#include "common/db/DbHelper.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "desk/filter/ui/FilterPane.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/CommandBar.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/DocumentFrame.h"
#include "desk/frame/ui/RefTreePane.h"
#include "desk/frame/ui/TotalsBar.h"
#include "desk/setup/InitialSetup.h"

#include <QDockWidget>
#include <QScrollArea>
#include <QTimer>
#include <QToolBar>

namespace velmora::desk {

namespace {

constexpr int PaneWidth = 275;

/// Lets the frame be lower than a tall pane.
QWidget* Scrolled(QWidget* content)
{
    auto* area = new QScrollArea;
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    return area;
}

} // namespace

CMainFrame::CMainFrame(const DeskConfig& config, CDeskEnvironment& environment)
    : m_config(config)
    , m_environment(environment)
    , m_query(config.callTable)
    , m_documents(new DocumentArea(*this, this))
    , m_totals(new TotalsBar(config.showsCost, this))
{
    setWindowTitle(config.title);
    setCentralWidget(m_documents);
    setStatusBar(m_totals);
    setGeometry(environment.Placement().normal);
    if (environment.Placement().maximized)
        setWindowState(Qt::WindowMaximized);

    m_query.SetTopCount(environment.MaxRowCount());
    if (config.showsCustomFields)
        TryCommand(this, [this] { m_query.LoadCustomFields(DbGetConnection()); });
    CreatePanes();
    m_commands = new CommandBar(*this);
    m_parts[Part::Toolbar] = &m_commands->Toolbar();
    m_parts[Part::StatusBar] = m_totals;

    connect(&m_query, &CCallQuery::QueryChanged, this, [this] { UpdateTotals(CutWarning::Given); });
    QTimer::singleShot(0, this, &CMainFrame::OnPostCreate);
}

CMainFrame::~CMainFrame()
{
    // They use the query, which would go first.
    delete m_commands;
    delete m_documents;
    delete m_parts[Part::Filter];
}

void CMainFrame::TogglePart(Part part)
{
    QWidget* widget = m_parts.at(part);
    widget->setVisible(widget->isHidden());
    widget->raise();
}

void CMainFrame::OpenDocument(const QString& caption, const OpenDocumentRequest& request)
{
    TryCommand(this, [&] { m_documents->Open(caption, request); });
}

bool CMainFrame::CanCloseDocument(const QString& caption)
{
    IDocumentFrame* document = m_documents->Find(caption);
    return !document || document->CanClose();
}

void CMainFrame::ShowContextMenu(std::span<const MenuItem> items)
{
    m_commands->ShowContextMenu(items);
}

void CMainFrame::UpdateTotals(CutWarning warning)
{
    m_totals->Update(m_query, warning == CutWarning::Given ? std::optional(m_environment.MaxRowCount()) : std::nullopt);
}

void CMainFrame::closeEvent(QCloseEvent*)
{
    m_documents->closeAllSubWindows();
    TryCommand(this, [this] {
        m_environment.SaveWindowPlacement(
            {.normal = normalGeometry(), .iconic = isMinimized(), .maximized = isMaximized()});
    });
}

void CMainFrame::CreatePanes()
{
    QDockWidget* refbooks = AddPane(Part::Refbooks, "Справочники", "address-book-new",
                                    new CRefTreePane(*this, m_config.refbookTree, AccessObjectType::Refbook));
    QDockWidget* reports = AddPane(Part::Reports, "Отчеты", "office-report",
                                   new CRefTreePane(*this, m_config.reportTree, AccessObjectType::Report));
    QDockWidget* filter = AddPane(Part::Filter, "Фильтр", "view-filter",
                                  Scrolled(new CFilterPane(m_query, m_environment.Profile(), m_environment.User(),
                                                           m_config.appId, m_config.filterPages)));

    tabifyDockWidget(refbooks, reports);
    tabifyDockWidget(reports, filter);
    resizeDocks({refbooks}, {PaneWidth}, Qt::Horizontal);
    refbooks->raise();
}

QDockWidget* CMainFrame::AddPane(Part part, const QString& title, const char* icon, QWidget* content)
{
    auto* pane = new QDockWidget(title, this);
    pane->setWindowIcon(Icon(icon));
    pane->setWidget(content);
    addDockWidget(Qt::LeftDockWidgetArea, pane);
    m_parts[part] = pane;
    return pane;
}

void CMainFrame::OnPostCreate()
{
    // The calls read the totals with their rows.
    m_commands->Run(Command::Calls);
    if (!m_documents->Find(CallsCaption))
        UpdateTotals(CutWarning::Given);
    TryCommand(this, [this] {
        if (IsInitialSetupDue(DbGetConnection()))
            m_commands->Run(Command::SetupWizard);
    });
}

} // namespace velmora::desk
