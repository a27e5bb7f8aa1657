#include "desk/filter/ui/SaveFilterDialog.h"

#include "common/ui/Messages.h"
#include "desk/query/SavedFilters.h"
#include "ui_SaveFilterDialog.h"

namespace velmora::desk {

using Owner = SavedFilters::Owner;

CSaveFilterDialog::CSaveFilterDialog(QWidget* owner, SavedFilters& filters, const CCallQuery& query)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::SaveFilterDialog>())
    , m_filters(filters)
    , m_query(query)
{
    m_ui->setupUi(this);

    QStringList names{""};
    TryCommand(owner, [&] {
        for (const Owner branch : {Owner::Everybody, Owner::User})
        {
            for (const Choice& filter : m_filters.List(branch))
                names << filter.name;
        }
    });
    names.sort(Qt::CaseInsensitive);
    m_ui->name->addItems(names);
}

CSaveFilterDialog::~CSaveFilterDialog() = default;

void CSaveFilterDialog::accept()
{
    TryCommand(this, [this] {
        const QString name = m_ui->name->currentText();
        const int existingId = m_filters.FindByName(name);
        if (existingId == 0)
            m_filters.SaveFilter(m_query, name, m_ui->shared->isChecked() ? Owner::Everybody : Owner::User);
        else if (AskYesNo(this, "Фильтр с таким именем уже существует. Перезаписать?", "Предупреждение"))
            m_filters.OverwriteFilter(m_query, existingId);
        else
            return;
        QDialog::accept();
    });
}

} // namespace velmora::desk
