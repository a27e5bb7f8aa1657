#pragma once

#include "desk/filter/ui/FilterPage.h"

namespace velmora::desk {

namespace Ui {
class FilterTypePage;
}

/// The directions, categories and types of calls.
class CFilterTypePage : public FilterPage
{
public:
    /// The lists come from the views "TABLE_direction_vw", "TABLE_category_vw" and "TABLE_type_vw".
    explicit CFilterTypePage(const QString& callTable);
    ~CFilterTypePage() override;

    void ApplyTo(CCallQuery& query) const override;

private:
    std::unique_ptr<Ui::FilterTypePage> m_ui;
};

} // namespace velmora::desk
