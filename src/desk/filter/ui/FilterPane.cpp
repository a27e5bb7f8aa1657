#include "desk/filter/ui/FilterPane.h"

#include "common/Clock.h"
#include "common/Text.h"
#include "common/db/DbHelper.h"
#include "common/db/DbLookup.h"
#include "common/ui/Messages.h"
#include "common/ui/PeriodDialog.h"
#include "desk/filter/ui/FilterControls.h"
#include "desk/filter/ui/FilterDialog.h"
#include "desk/filter/ui/SaveFilterDialog.h"
#include "desk/query/CallQuery.h"
#include "tools/base/VLMProfile.h"
#include "tools/base/VLMUser.h"
#include "ui_FilterPane.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace velmora::desk {

namespace {

constexpr const char* ProfileSection = "FilterPane";
constexpr const char* ProfileKey = "Filter";
constexpr int YearsAround = 3;

constexpr int FilterIdRole = Qt::UserRole;
constexpr int OwnerRole = Qt::UserRole + 1;

/// What a branch without saved filters shows.
void AddNoFiltersItem(QTreeWidgetItem& branch)
{
    (new QTreeWidgetItem(&branch, {"<нет фильтров>"}))->setData(0, FilterIdRole, 0);
}

CPeriodDialog::Options PeriodDialogOptions()
{
    return {.acceptsEmptyRange = true,
            .noStartDate = "Не задана дата начала периода.",
            .noEndDate = "Не задана дата окончания периода.",
            .datesReversed = "Дата начала периода должна быть меньше даты окончания периода.",
            .timesReversed = "Время начала периода должно быть меньше времени окончания периода."};
}

/// A list that the user's restriction has fixed keeps its one row.
void FillUnlessFixed(DbComboBox* list, const QString& sql, DbParams params = {})
{
    if (list->isEnabledTo(list->parentWidget()))
        list->Fill(sql, "", params);
}

void Select(DbComboBox* list, int id)
{
    if (!list->SelectId(id))
        list->setCurrentIndex(0);
}

} // namespace

CFilterPane::CFilterPane(CCallQuery& query, VLMProfile& profile, const VLMUser& user, int appId,
                         FilterPageFactory makePages, QWidget* parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::FilterPane>())
    , m_query(query)
    , m_profile(profile)
    , m_savedFilters(DbGetConnection(), user.Id(), appId)
    , m_makePages(std::move(makePages))
{
    m_ui->setupUi(this);
    m_profile.SetSection(ProfileSection);
    m_query.ReadFilterText(m_profile.GetParam(ProfileKey));
    RestrictTo(user);
    FillLists();
    ShowQuery();
    ConnectControls();
}

CFilterPane::~CFilterPane() = default;

void CFilterPane::RestrictTo(const VLMUser& user)
{
    const auto fix = [this](int id, const char* table, DbComboBox* list, auto set) {
        if (id <= 0)
            return;
        QString name;
        TryCommand(this, [&] { name = LookupName(DbGetConnection(), table, id); });
        (m_query.*set)({id, name}, CCallQuery::Fix::Yes);
        list->addItem(name, id);
        list->setEnabled(false);
    };
    fix(user.EnterpriseId(), "enterprise", m_ui->enterprise, &CCallQuery::SetEnterprise);
    fix(user.DepartmentId(), "department", m_ui->department, &CCallQuery::SetDepartment);
    fix(user.AbonentId(), "abonent", m_ui->abonent, &CCallQuery::SetAbonent);
}

void CFilterPane::FillLists()
{
    m_ui->period->Fill("SELECT [Id], [Name] FROM [period] ORDER BY [Id]", "");
    m_ui->month->Fill("SELECT [Id], [Name] FROM [month] ORDER BY [Id]", "");
    FillUnlessFixed(m_ui->enterprise, NamesOf("enterprise"));

    m_ui->year->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), this));
    m_ui->year->setCompleter(nullptr);
    m_ui->year->addItem("");
    const int thisYear = SplitDateTime(Clock::Now()).year;
    for (int year = thisYear - YearsAround; year <= thisYear + YearsAround; ++year)
        m_ui->year->addItem(QString::number(year));

    for (const auto& [name, owner] :
         {std::pair{"Общие", SavedFilters::Owner::Everybody}, {"Персональные", SavedFilters::Owner::User}})
    {
        auto* branch = new QTreeWidgetItem(m_ui->savedFilters, {name});
        branch->setData(0, OwnerRole, static_cast<int>(owner));
        branch->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

void CFilterPane::ConnectControls()
{
    const auto forgetPeriod = [this] { m_ui->period->setCurrentIndex(0); };

    connect(&m_query, &CCallQuery::QueryChanged, this, &CFilterPane::OnQueryChanged);
    connect(m_ui->period, &QComboBox::activated, this, &CFilterPane::OnPeriodChanged);
    connect(m_ui->year, &QComboBox::activated, this, forgetPeriod);
    connect(m_ui->month, &QComboBox::activated, this, forgetPeriod);
    connect(m_ui->year->lineEdit(), &QLineEdit::inputRejected, this, &QApplication::beep);
    connect(m_ui->year->lineEdit(), &QLineEdit::returnPressed, this, forgetPeriod);
    connect(m_ui->year->lineEdit(), &QLineEdit::returnPressed, this, &CFilterPane::Apply);
    connect(m_ui->enterprise, &QComboBox::activated, this, &CFilterPane::FillDepartments);
    connect(m_ui->enterprise, &QComboBox::activated, this, &CFilterPane::FillAbonents);
    connect(m_ui->department, &QComboBox::activated, this, &CFilterPane::FillAbonents);

    connect(m_ui->apply, &QPushButton::clicked, this, &CFilterPane::Apply);
    connect(m_ui->showDialog, &QPushButton::clicked, this, &CFilterPane::OnShowFilterDialog);
    connect(m_ui->clear, &QPushButton::clicked, this, &CFilterPane::OnClear);

    connect(m_ui->load, &QPushButton::clicked, this, &CFilterPane::OnLoadFilter);
    connect(m_ui->save, &QPushButton::clicked, this, &CFilterPane::OnSaveFilter);
    connect(m_ui->remove, &QPushButton::clicked, this, &CFilterPane::OnDeleteFilter);
    connect(m_ui->savedFilters, &QTreeWidget::itemExpanded, this, &CFilterPane::LoadSavedFilters);
    connect(m_ui->savedFilters, &QTreeWidget::itemDoubleClicked, this, &CFilterPane::OnLoadFilter);
}

void CFilterPane::FillDepartments()
{
    FillUnlessFixed(m_ui->department, NamesOf("department", "@Enterprise IN ([EnterpriseId], 0)"),
                    {{"@Enterprise", m_ui->enterprise->CurrentId()}});
}

void CFilterPane::FillAbonents()
{
    const int departmentId = m_ui->department->CurrentId();
    const int enterpriseId = m_ui->enterprise->CurrentId();
    if (departmentId > 0)
    {
        FillUnlessFixed(m_ui->abonent, NamesOf("abonent", "[DepartmentId] = @Id"), {{"@Id", departmentId}});
    }
    else if (enterpriseId > 0)
    {
        const QString inEnterprise = "[DepartmentId] IN (SELECT [Id] FROM [department] WHERE [EnterpriseId] = @Id)";
        FillUnlessFixed(m_ui->abonent, NamesOf("abonent", inEnterprise), {{"@Id", enterpriseId}});
    }
    else
    {
        FillUnlessFixed(m_ui->abonent, NamesOf("abonent"));
    }
}

void CFilterPane::ShowQuery()
{
    const CallCriteria& criteria = m_query.Criteria();
    Select(m_ui->period, static_cast<int>(criteria.period.id));
    m_ui->year->setEditText(criteria.period.year >= 1 ? QString::number(criteria.period.year) : QString());
    Select(m_ui->month, criteria.period.month);

    Select(m_ui->enterprise, criteria.enterprise.id);
    FillDepartments();
    Select(m_ui->department, criteria.department.id);
    FillAbonents();
    Select(m_ui->abonent, criteria.abonent.id);

    m_ui->description->setPlainText(m_query.GetDescription());
}

void CFilterPane::OnQueryChanged()
{
    ShowQuery();
    m_profile.SetSection(ProfileSection);
    m_profile.SetParam(ProfileKey, m_query.WriteFilterText());
}

void CFilterPane::Apply()
{
    const int year = ParseInt(m_ui->year->currentText());
    const int month = m_ui->month->CurrentId();
    m_query.SetPeriodId(year != 0 || month != 0 ? PeriodId::None : static_cast<PeriodId>(m_ui->period->CurrentId()));
    m_query.SetYear(year);
    m_query.SetMonth(month);
    m_query.SetEnterprise(ChoiceOf(m_ui->enterprise));
    m_query.SetDepartment(ChoiceOf(m_ui->department));
    m_query.SetAbonent(ChoiceOf(m_ui->abonent));
    PublishFilter(m_query);
}

void CFilterPane::OnPeriodChanged()
{
    if (static_cast<PeriodId>(m_ui->period->CurrentId()) == PeriodId::Custom)
    {
        if (!m_periodDialog)
            m_periodDialog = new CPeriodDialog(this, PeriodDialogOptions());
        if (m_periodDialog->exec() != QDialog::Accepted)
            return;
        m_query.SetPeriodRange(m_periodDialog->Range());
    }

    m_ui->month->setCurrentIndex(0);
    m_ui->year->setCurrentIndex(0);
    m_ui->year->clearEditText();
    m_query.SetMonth(0);
    m_query.SetYear(0);
}

void CFilterPane::OnShowFilterDialog()
{
    if (!m_filterDialog)
        m_filterDialog = new CFilterDialog(this, m_query, m_makePages());
    m_filterDialog->show();
    m_filterDialog->activateWindow();
}

void CFilterPane::OnClear()
{
    m_query.ClearCriteria();
    PublishFilter(m_query);
}

void CFilterPane::LoadSavedFilters(QTreeWidgetItem* branch)
{
    qDeleteAll(branch->takeChildren());
    TryCommand(this, [&] {
        const auto filters = m_savedFilters.List(static_cast<SavedFilters::Owner>(branch->data(0, OwnerRole).toInt()));
        for (const auto& [id, name] : filters)
            (new QTreeWidgetItem(branch, {name}))->setData(0, FilterIdRole, id);
        if (filters.empty())
            AddNoFiltersItem(*branch);
    });
}

int CFilterPane::SelectedFilterId() const
{
    const QTreeWidgetItem* item = m_ui->savedFilters->selectedItems().value(0);
    return item ? item->data(0, FilterIdRole).toInt() : 0;
}

void CFilterPane::OnLoadFilter()
{
    const int id = SelectedFilterId();
    if (id > 0 && TryCommand(this, [&] { m_savedFilters.LoadFilter(id, m_query); }))
        PublishFilter(m_query);
}

void CFilterPane::OnSaveFilter()
{
    CSaveFilterDialog(this, m_savedFilters, m_query).exec();
}

void CFilterPane::OnDeleteFilter()
{
    const int id = SelectedFilterId();
    if (id <= 0 || !AskYesNo(this, "Удалить фильтр?") || !TryCommand(this, [&] { m_savedFilters.DeleteFilter(id); }))
        return;

    QTreeWidgetItem* branch = m_ui->savedFilters->selectedItems().value(0)->parent();
    qDeleteAll(m_ui->savedFilters->selectedItems());
    if (branch && branch->childCount() == 0)
        AddNoFiltersItem(*branch);
}

} // namespace velmora::desk
