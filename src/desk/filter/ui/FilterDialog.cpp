#include "desk/filter/ui/FilterDialog.h"

#include "desk/filter/ui/FilterControls.h"
#include "ui_FilterDialog.h"

#include <QApplication>

namespace velmora::desk {

CFilterDialog::CFilterDialog(QWidget* owner, CCallQuery& query, FilterPages pages)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::FilterDialog>())
    , m_query(query)
{
    m_ui->setupUi(this);
    for (auto& page : pages)
    {
        m_pages.push_back(page.release());
        m_ui->pages->addTab(m_pages.back(), m_pages.back()->windowTitle());
    }
    connect(m_ui->apply, &QPushButton::clicked, this, &CFilterDialog::ApplyToQuery);
}

CFilterDialog::~CFilterDialog() = default;

bool CFilterDialog::ApplyToQuery()
{
    for (FilterPage* page : m_pages)
    {
        if (QWidget* invalid = page->InvalidControl())
        {
            QApplication::beep();
            m_ui->pages->setCurrentWidget(page);
            invalid->setFocus();
            return false;
        }
    }

    for (const FilterPage* page : m_pages)
        page->ApplyTo(m_query);
    PublishFilter(m_query);
    return true;
}

void CFilterDialog::accept()
{
    if (ApplyToQuery())
        QDialog::accept();
}

} // namespace velmora::desk
