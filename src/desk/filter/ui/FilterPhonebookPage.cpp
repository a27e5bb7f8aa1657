#include "desk/filter/ui/FilterPhonebookPage.h"

#include "common/db/DbLookup.h"
#include "desk/filter/ui/FilterControls.h"
#include "desk/query/CallQuery.h"
#include "ui_FilterPhonebookPage.h"

namespace velmora::desk {

CFilterPhonebookPage::CFilterPhonebookPage(WithoutCompany withoutCompany)
    : m_ui(std::make_unique<Ui::FilterPhonebookPage>())
    , m_withoutCompany(withoutCompany)
{
    m_ui->setupUi(this);
    m_ui->company->Fill(NamesOf("company"), "");
    m_ui->contact->Fill(NamesOf("phonebook"), "");
    m_ui->list->Fill(NamesOf("phonebook_list"));
    m_ui->category->Fill(NamesOf("phonebook_category"));
    connect(m_ui->company, &QComboBox::activated, this, &CFilterPhonebookPage::OnCompanyChanged);
}

CFilterPhonebookPage::~CFilterPhonebookPage() = default;

void CFilterPhonebookPage::OnCompanyChanged()
{
    const int companyId = m_ui->company->CurrentId();
    if (companyId <= 0 && m_withoutCompany == WithoutCompany::Everybody)
        m_ui->contact->Fill(NamesOf("phonebook"), "");
    else
        m_ui->contact->Fill(NamesOf("phonebook", "[CompanyId] = @Id"), "", {{"@Id", companyId}});
}

void CFilterPhonebookPage::ApplyTo(CCallQuery& query) const
{
    query.SetPhonebookName(
        IfTicked(m_ui->useContact, TextMatch{m_ui->contact->currentText(), m_ui->contactExact->isChecked()}));
    query.SetCompanyName(
        IfTicked(m_ui->useCompany, TextMatch{m_ui->company->currentText(), m_ui->companyExact->isChecked()}));
    query.SetPhonebookList(IfTicked(m_ui->useList, ChoiceOf(m_ui->list)));
    query.SetPhonebookCategory(IfTicked(m_ui->useCategory, ChoiceOf(m_ui->category)));
}

} // namespace velmora::desk
