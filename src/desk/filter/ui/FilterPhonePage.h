#pragma once

#include "desk/filter/ui/FilterPage.h"

namespace velmora::desk {

namespace Ui {
class FilterPhonePage;
}

/// The other party's number and its telephone code.
class CFilterPhonePage : public FilterPage
{
public:
    CFilterPhonePage();
    ~CFilterPhonePage() override;

    void ApplyTo(CCallQuery& query) const override;

private:
    std::unique_ptr<Ui::FilterPhonePage> m_ui;
};

} // namespace velmora::desk
