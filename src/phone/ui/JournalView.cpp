#include "phone/ui/JournalView.h"

#include "common/db/DbHelper.h"
#include "common/db/DbLookup.h"
#include "common/ui/Appearance.h"
#include "common/ui/Messages.h"
#include "common/ui/WaitCursor.h"
#include "phone/CallCenter.h"
#include "phone/ui/CallDialogs.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/PeriodFilter.h"
#include "ui_JournalView.h"

namespace velmora::phone {
namespace {

QString OfferTimeText(const CCtiCall& call)
{
    return FormatDate(call.GetOfferTime().value_or(DayZero)) + ' ' + call.GetStartTimeText();
}

/// A user who is bound to a row sees it, and has no choice.
void Bind(DbComboBox& combo, int boundId)
{
    combo.setEnabled(boundId <= 0);
    if (boundId > 0)
        combo.SelectId(boundId);
}

} // namespace

CJournalView::CJournalView(CallCenter& callCenter, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::JournalView>())
    , m_callCenter(callCenter)
    , m_journal(DbGetConnection(), callCenter.Settings())
    , m_plugin(DbGetConnection())
    , m_incomingIcon(Icon("phone-incoming"))
    , m_outgoingIcon(Icon("phone-outgoing"))
{
    m_ui->setupUi(this);
    m_period = std::make_unique<CPeriodFilter>(*m_ui->period);
    m_ui->ext->setText(callCenter.Settings().Options().ownExt);
    SetUpList();
    SetUpOrganisation();
    m_ui->pluginPage->setVisible(m_plugin.CreateFilterPage(CustomPlugin::FilterPage::PhoneJournal, *m_ui->pluginPage));

    connect(m_ui->refresh, &QPushButton::clicked, this, &CJournalView::Refresh);
    connect(&callCenter, &CallCenter::OwnCallEnded, this, &CJournalView::OnCallEnded);
    Refresh();
}

CJournalView::~CJournalView() = default;

void CJournalView::Refresh()
{
    if (!m_period->ReadCombo())
    {
        ShowMessageBox(this, "Неправильный формат даты или времени");
        m_ui->period->setFocus();
        return;
    }
    TryCommand(this, [this] {
        const WaitCursor waitCursor;
        if (std::optional<std::vector<CallPtr>> calls = m_journal.Find(ReadFilter()))
            m_list->SetRows(std::move(*calls));
    });
}

void CJournalView::SetUpList()
{
    ClientSettings& settings = m_callCenter.Settings();
    std::vector<CallListCtrl::Column> columns{{"Время", 155, OfferTimeText},
                                              {"Ext", 45, &CCtiCall::GetExt},
                                              {"Номер", 100, &CCtiCall::GetDialNumber},
                                              {"Прод-сть", 60, Ticking(settings, &CCtiCall::GetTalkTimeText)},
                                              {"Ожидание", 60, Ticking(settings, &CCtiCall::GetWaitTimeText)},
                                              {"Направление", 160, &CCtiCall::GetLocation},
                                              {"Имя", 200, &CCtiCall::GetContactName},
                                              {"Категория", 75, &CCtiCall::GetCategoryName},
                                              {"Транк", 45, &CCtiCall::GetTrunkText},
                                              {"Примечание", 150, &CCtiCall::GetComment},
                                              {"Тип", 100, &CCtiCall::GetOriginName},
                                              {"Причина", 100, &CCtiCall::GetReasonName}};
    for (const CustomField& field : m_journal.CustomFields())
    {
        columns.push_back({field.caption, 100,
                           [name = field.displayAsName](const CCtiCall& call) { return call.GetCustomField(name); }});
    }
    m_list = std::make_unique<CallListCtrl>(*m_ui->calls, settings, "JournalListCtrl", std::move(columns),
                                            [this](const CCtiCall& call) { return StyleOf(call); });

    connect(m_ui->calls, &QWidget::customContextMenuRequested, this, &CJournalView::ShowMenu);
    connect(m_ui->calls, &QTableView::doubleClicked, this, [this] {
        if (const CallPtr call = SelectedCall())
            m_callCenter.Redial(*call);
    });
}

void CJournalView::SetUpOrganisation()
{
    m_ui->enterprise->Fill(NamesOf("enterprise"), "");
    Bind(*m_ui->enterprise, m_callCenter.Settings().User().EnterpriseId());
    FillDepartments();
    connect(m_ui->enterprise, &QComboBox::activated, this, &CJournalView::FillDepartments);
    connect(m_ui->department, &QComboBox::activated, this, &CJournalView::FillAbonents);
}

void CJournalView::FillDepartments()
{
    m_ui->department->Fill(
        NamesOf("department", "[EnterpriseId] = @EnterpriseId OR @EnterpriseId IS NULL OR [Id] = @BoundId"), "",
        {{"@EnterpriseId", IdOrNull(m_ui->enterprise->CurrentId())},
         {"@BoundId", m_callCenter.Settings().User().DepartmentId()}});
    Bind(*m_ui->department, m_callCenter.Settings().User().DepartmentId());
    FillAbonents();
}

void CJournalView::FillAbonents()
{
    const int departmentId = m_ui->department->CurrentId();
    m_ui->abonent->Fill(
        "SELECT a.[Id], a.[Name] FROM [abonent] AS a LEFT JOIN [department] AS d ON d.[Id] = a.[DepartmentId] "
        "WHERE (d.[Id] = @DepartmentId OR @DepartmentId IS NULL) "
        "AND (d.[EnterpriseId] = @EnterpriseId OR @EnterpriseId IS NULL) OR a.[Id] = @BoundId "
        "ORDER BY a.[Name] COLLATE NOCASE",
        "",
        {{"@DepartmentId", IdOrNull(departmentId)},
         {"@EnterpriseId", IdOrNull(departmentId > 0 ? 0 : m_ui->enterprise->CurrentId())},
         {"@BoundId", m_callCenter.Settings().User().AbonentId()}});
    Bind(*m_ui->abonent, m_callCenter.Settings().User().AbonentId());
}

JournalFilter CJournalView::ReadFilter() const
{
    return {.period = m_period->Period(),
            .ext = m_ui->ext->text(),
            .number = m_ui->number->text(),
            .name = m_ui->name->text(),
            .comment = m_ui->comment->text(),
            .enterpriseId = m_ui->enterprise->CurrentId(),
            .departmentId = m_ui->department->CurrentId(),
            .abonentId = m_ui->abonent->CurrentId(),
            .conditions = m_plugin.GetFilterValues(CustomPlugin::FilterPage::PhoneJournal),
            .maxRows = m_ui->maxRows->value()};
}

RowStyle CJournalView::StyleOf(const CCtiCall& call) const
{
    if (call.IsIncoming())
        return {.text = call.IsUnanswered() ? Qt::red : Qt::darkGreen, .icon = &m_incomingIcon};
    return {.text = call.IsInternal() ? QColor(Qt::blue) : QColor(), .icon = &m_outgoingIcon};
}

void CJournalView::OnCallEnded(const CallPtr& call)
{
    const auto& listed = m_list->Rows();
    if (m_period->Code() == PeriodId::Today &&
        std::ranges::find(listed, call->GetGuid(), &CCtiCall::GetGuid) == listed.end())
        m_list->Prepend(call);
}

void CJournalView::ShowMenu()
{
    const CallPtr call = SelectedCall();
    if (!call)
        return;
    PopUpMenu(*this, {{"Позвонить", [this, call] { m_callCenter.Redial(*call); }},
                      {"Добавить в контакты", [this, call] { AddToContacts(this, m_callCenter.Settings(), call); }},
                      {"Внести комментарий", [this, call] { SendCallNote(this, m_callCenter, call); }}});
}

} // namespace velmora::phone
