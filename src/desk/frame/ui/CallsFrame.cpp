#include "desk/frame/ui/CallsFrame.h"

#include "common/db/DbHelper.h"
#include "desk/frame/DeskEnvironment.h"
#include "desk/frame/ui/DeskConfig.h"
#include "desk/frame/ui/DocumentHost.h"
#include "desk/frame/ui/GridWindow.h"
#include "desk/phonebook/Relinking.h"
#include "desk/phonebook/ui/PhoneNumberSheet.h"
#include "desk/properties/ui/PropertyWindow.h"
#include "desk/query/CallQuery.h"

#include <QScopedValueRollback>

namespace velmora::desk {

namespace {

using enum Command;

constexpr MenuItem ContextMenu[] = {
    {Group},     {Ungroup},        {Separator}, {Cut},       {Copy},          {Paste},
    {Separator}, {Find, "Поиск"},  {FindNext},  {Separator}, {SortAscending}, {SortDescending},
    {Separator}, {AddToPhonebook}, {Separator}, {Refresh},   {Separator},     {Properties}};

} // namespace

CCallsFrame::CCallsFrame(IDocumentHost& host)
    : m_host(host)
    , m_grid(new CGridWindow(host, ContextMenu))
{
    SetContent(m_grid);
    connect(m_grid, &CGridWindow::RowsRead, this, &CCallsFrame::OnRowsRead);
    connect(&host.Query(), &CCallQuery::QueryChanged, this, &CCallsFrame::OnQueryChanged);
    connect(this, &IDocumentFrame::Closed, [this] {
        m_host.Query().disconnect(this);
        m_host.Query().SetGroupColumn({});
    });
}

void CCallsFrame::Open(const OpenDocumentRequest&)
{
    ReadRows(TotalsOnRead::ReadAndWarnOfCut, [this] { GroupBy({}); });
}

bool CCallsFrame::CanClose()
{
    return m_grid->SaveParam();
}

bool CCallsFrame::QueryCommandStatus(Command command) const
{
    switch (command)
    {
    case Group:
    case Properties:
    case AddToPhonebook:
        return !m_host.Query().IsGrouped();
    case Ungroup:
        return m_host.Query().IsGrouped();
    default:
        return m_grid->QueryCommandStatus(command);
    }
}

void CCallsFrame::DoCommand(Command command)
{
    switch (command)
    {
    case Group:
        return OnGroup();
    case Ungroup:
        return GroupBy({});
    case Properties:
        return OnProperties();
    case AddToPhonebook:
        return OnAddToPhonebook();
    case Refresh:
        return ReadRows(TotalsOnRead::ReadAndWarnOfCut, [this] { m_grid->Refresh(); });
    default:
        return m_grid->DoCommand(command);
    }
}

void CCallsFrame::OnQueryChanged()
{
    ReadRows(TotalsOnRead::Left, [this] { grid::GridRequery(m_grid->Grid(), m_host.Query().GetSelectSql()); });
}

void CCallsFrame::GroupBy(const QString& column)
{
    CCallQuery& query = m_host.Query();
    query.SetGroupColumn(column);
    m_grid->Setup(query.IsGrouped() ? query.Table() + '_' + column : query.Table(), {query.GetSelectSql()});
}

void CCallsFrame::OnGroup()
{
    if (const QString column = grid::GridGetCurrentFieldName(m_grid->Grid()); !column.isEmpty())
        GroupBy(column);
}

void CCallsFrame::ReadRows(TotalsOnRead totals, const std::function<void()>& read)
{
    const QScopedValueRollback rollback(m_totalsOnRead, totals);
    read();
}

void CCallsFrame::OnRowsRead()
{
    if (m_totalsOnRead != TotalsOnRead::Left)
        m_host.UpdateTotals(m_totalsOnRead == TotalsOnRead::ReadAndWarnOfCut ? CutWarning::Given : CutWarning::Omitted);
}

void CCallsFrame::OnProperties()
{
    if (!m_properties)
    {
        m_properties = new CPropertyWindow(this, m_host.Environment().Profile(), m_host.Config().propertyTabs);
        m_properties->OnRecordChanged(m_grid->CurrentRecordId());
        connect(m_grid, &CGridWindow::RecordChanged, m_properties, &CPropertyWindow::OnRecordChanged);
        connect(this, &IDocumentFrame::Closed, m_properties, &QWidget::hide);
    }
    m_properties->show();
}

void CCallsFrame::OnAddToPhonebook()
{
    const std::optional<int> contactId =
        phonebook::LinkedContactId(DbGetConnection(), m_host.Query().Table(), m_grid->CurrentRecordId());
    if (!contactId)
        return;

    const auto field = [this](const char* name) { return grid::GridGetFieldValueAsString(m_grid->Grid(), name); };
    phonebook::CPhoneNumberSheet sheet(window(), m_host.Environment(),
                                       {.contactId = *contactId,
                                        .phone = field("PhoneNumber"),
                                        .countryCode = field("Country_code"),
                                        .cityCode = field("City_code"),
                                        .regionCode = field("Region_code")});
    if (sheet.exec() == QDialog::Accepted)
        m_grid->Refresh();
}

} // namespace velmora::desk
