#pragma once

#include "desk/filter/ui/FilterPage.h"

namespace velmora::desk {

namespace Ui {
class FilterPhonebookPage;
}

/// The other party as the phone book knows it.
class CFilterPhonebookPage : public FilterPage
{
public:
    /// Whose names are offered once the empty company has been chosen.
    enum class WithoutCompany
    {
        Everybody,
        Nobody,
    };

    explicit CFilterPhonebookPage(WithoutCompany withoutCompany = WithoutCompany::Everybody);
    ~CFilterPhonebookPage() override;

    void ApplyTo(CCallQuery& query) const override;

private:
    void OnCompanyChanged();

    std::unique_ptr<Ui::FilterPhonebookPage> m_ui;
    WithoutCompany m_withoutCompany;
};

} // namespace velmora::desk
