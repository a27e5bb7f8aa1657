#pragma once

#include <QDialog>

#include <memory>

namespace velmora::desk {

namespace Ui {
class SaveFilterDialog;
}
class CCallQuery;
class SavedFilters;

/// Asks for a name and saves the query's filter under it, over an existing one if the user agrees.
class CSaveFilterDialog : public QDialog
{
    Q_OBJECT

public:
    CSaveFilterDialog(QWidget* owner, SavedFilters& filters, const CCallQuery& query);
    ~CSaveFilterDialog() override;

    void accept() override;

private:
    std::unique_ptr<Ui::SaveFilterDialog> m_ui;
    SavedFilters& m_filters;
    const CCallQuery& m_query;
};

} // namespace velmora::desk
