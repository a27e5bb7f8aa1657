#include "desk/frame/ui/GridWindow.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/DocumentHost.h"

#include <QVBoxLayout>

#include <map>

namespace velmora::desk {

using namespace grid;

namespace {

const std::map<Command, GridCommand> GridCommands{
    {Command::Cut, GridCommand::Cut},
    {Command::Copy, GridCommand::Copy},
    {Command::Paste, GridCommand::Paste},
    {Command::AddRecord, GridCommand::AddRecord},
    {Command::DeleteRecords, GridCommand::DeleteRecords},
    {Command::Find, GridCommand::Find},
    {Command::FindNext, GridCommand::FindNext},
    {Command::Refresh, GridCommand::Refresh},
    {Command::SortAscending, GridCommand::SortAscending},
    {Command::SortDescending, GridCommand::SortDescending},
    {Command::Undo, GridCommand::Undo},
    {Command::FirstRecord, GridCommand::FirstRecord},
    {Command::NextRecord, GridCommand::NextRecord},
    {Command::PreviousRecord, GridCommand::PreviousRecord},
    {Command::LastRecord, GridCommand::LastRecord},
    {Command::SaveRecord, GridCommand::SaveRecord},
    {Command::ColorRules, GridCommand::ColorRules},
    {Command::ExportCsv, GridCommand::ExportCsv},
};

} // namespace

CGridWindow::CGridWindow(IDocumentHost& host, std::span<const MenuItem> contextMenu, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
    , m_contextMenu(contextMenu)
    , m_deleter(DbGetConnection(), m_prompts)
{
    (new QVBoxLayout(this))->setContentsMargins({});
}

CGridWindow::~CGridWindow()
{
    // The grid must not outlive its host, and no detail its master.
    std::ranges::for_each(DetailGrids(), GridClearMasterLink);
    delete GridWidget(m_grid);
}

bool CGridWindow::Setup(const QString& tableName, const GridParams& params, const CGridWindow* master)
{
    std::ranges::for_each(DetailGrids(), GridClearMasterLink);
    if (tableName != m_tableName)
        ReplaceGrid();

    const CDeskEnvironment& environment = m_host.Environment();
    const bool isSetUp = GridSetup(m_grid, master ? master->m_grid : nullptr, tableName, environment.DataDir(),
                                   environment.UserDir(), DbGetConnection(), this, params);
    m_tableName = isSetUp ? tableName : QString();

    for (COGGrid* detail : DetailGrids())
        GridSetMasterLink(detail, m_grid);
    return isSetUp;
}

void CGridWindow::AddDetail(CGridWindow& detail)
{
    m_details.emplace_back(&detail);
}

bool CGridWindow::QueryCommandStatus(Command command) const
{
    if (command == Command::ExportCsv)
        return true;
    const auto found = GridCommands.find(command);
    return found != GridCommands.end() && GridQueryCommandStatus(m_grid, found->second);
}

void CGridWindow::DoCommand(Command command)
{
    if (const auto found = GridCommands.find(command); found != GridCommands.end())
    {
        if (!isAncestorOf(window()->focusWidget()))
            setFocus();
        GridDoCommand(m_grid, found->second);
    }
}

void CGridWindow::OnRightClick(int)
{
    m_host.ShowContextMenu(m_contextMenu);
}

void CGridWindow::OnCurrentRecordChanged(int recordId)
{
    m_currentRecordId = recordId;
    for (COGGrid* detail : DetailGrids())
        GridSetMasterId(detail, recordId);
    emit RecordChanged(recordId);
}

void CGridWindow::OnLeaveRecord(int)
{
    std::ranges::for_each(DetailGrids(), GridPostChanges);
}

void CGridWindow::OnBeginDelete(const QString& dbTableName, const QString& deleteQuery)
{
    TryCommand(this, [&] { m_deleter.Begin(dbTableName, deleteQuery); });
}

DeleteOutcome CGridWindow::OnDeleteRecord(int recordId)
{
    const WaitCursor wait;
    return m_deleter.DeleteRecord(recordId);
}

void CGridWindow::ReplaceGrid()
{
    if (!m_tableName.isEmpty())
        SaveParam();
    m_details.clear();
    m_currentRecordId = NoRecordId;

    const bool hadFocus = isAncestorOf(window()->focusWidget());
    delete GridWidget(std::exchange(m_grid, GridCreate(this)));
    layout()->addWidget(GridWidget(m_grid));
    GridWidget(m_grid)->show();
    setFocusProxy(GridWidget(m_grid));
    if (hadFocus)
        setFocus();
}

std::vector<COGGrid*> CGridWindow::DetailGrids() const
{
    std::vector<COGGrid*> grids;
    for (const CGridWindow* detail : m_details)
    {
        if (detail)
            grids.push_back(detail->m_grid);
    }
    return grids;
}

} // namespace velmora::desk
