#include "desk/filter/ui/FilterTypePage.h"

#include "desk/query/CallQuery.h"
#include "ui_FilterTypePage.h"

namespace velmora::desk {

namespace {

ChoiceList Checked(const CCheckListView& list)
{
    QStringList ids;
    for (const int id : list.CheckedIds())
        ids << QString::number(id);
    return {ids.join(','), list.CheckedNames().join(", ")};
}

ChoiceList CheckedUnlessAll(const CCheckListView& list)
{
    return list.CheckedIds().size() == list.count() ? ChoiceList{} : Checked(list);
}

} // namespace

CFilterTypePage::CFilterTypePage(const QString& callTable)
    : m_ui(std::make_unique<Ui::FilterTypePage>())
{
    m_ui->setupUi(this);
    const QString rows = "SELECT [Id], [Name] FROM [%1_%2_vw] ORDER BY [Id]";
    m_ui->directions->Fill(rows.arg(callTable, "direction"), Qt::Checked);
    m_ui->categories->Fill(rows.arg(callTable, "category"), Qt::Checked);
    m_ui->types->Fill(rows.arg(callTable, "type"));
}

CFilterTypePage::~CFilterTypePage() = default;

void CFilterTypePage::ApplyTo(CCallQuery& query) const
{
    query.SetCallDirection(CheckedUnlessAll(*m_ui->directions));
    query.SetCallCategory(CheckedUnlessAll(*m_ui->categories));
    // An ordinary call has no type, so all types together are still a choice.
    query.SetCallType(Checked(*m_ui->types));
}

} // namespace velmora::desk
