#include "desk/frame/ui/JournalFrame.h"

#include "desk/frame/ui/GridWindow.h"

namespace velmora::desk {

namespace {

using enum Command;

constexpr MenuItem ContextMenu[] = {{DeleteRecords, "Откатить операцию"},
                                    {Separator},
                                    {Copy},
                                    {Separator},
                                    {Find, "Поиск"},
                                    {FindNext},
                                    {Separator},
                                    {SortAscending},
                                    {SortDescending},
                                    {Separator},
                                    {Refresh}};

} // namespace

CJournalFrame::CJournalFrame(IDocumentHost& host)
    : m_grid(new CGridWindow(host, ContextMenu))
{
    SetContent(m_grid);
}

void CJournalFrame::Open(const OpenDocumentRequest&)
{
    m_grid->Setup("operation");
}

bool CJournalFrame::CanClose()
{
    return m_grid->SaveParam();
}

bool CJournalFrame::QueryCommandStatus(Command command) const
{
    return m_grid->QueryCommandStatus(command);
}

void CJournalFrame::DoCommand(Command command)
{
    m_grid->DoCommand(command);
}

} // namespace velmora::desk
