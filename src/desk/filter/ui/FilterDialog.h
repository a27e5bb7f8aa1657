#pragma once

#include "desk/filter/ui/FilterPage.h"

#include <QDialog>

namespace velmora::desk {

namespace Ui {
class FilterDialog;
}

/// The full editor of the filter. Modeless; closing only hides it, and it is never refilled from the query.
class CFilterDialog : public QDialog
{
    Q_OBJECT

public:
    CFilterDialog(QWidget* owner, CCallQuery& query, FilterPages pages);
    ~CFilterDialog() override;

    void accept() override;

private:
    /// False, with nothing applied, when a page holds a value that makes no sense.
    bool ApplyToQuery();

    std::unique_ptr<Ui::FilterDialog> m_ui;
    CCallQuery& m_query;
    std::vector<FilterPage*> m_pages;
};

} // namespace velmora::desk
