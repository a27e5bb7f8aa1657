#include "desk/phonebook/ui/GroupingDialog.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "ui_GroupingDialog.h"

namespace velmora::phonebook {

GroupingDialog::GroupingDialog(QWidget* owner, Grouping grouping, int id, const QString& name)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::GroupingDialog>())
    , m_grouping(grouping)
    , m_id(id)
{
    m_ui->setupUi(this);
    setWindowTitle(grouping == Grouping::Category ? "Категория" : "Список");
    m_ui->nameLabel->setText(windowTitle() + ':');
    m_ui->name->setText(name);
}

GroupingDialog::~GroupingDialog() = default;

QString GroupingDialog::Name() const
{
    return m_ui->name->text();
}

void GroupingDialog::accept()
{
    if (TryCommand(this, [this] { m_id = Phonebook(DbGetConnection()).SaveName(m_grouping, m_id, Name()); }))
        QDialog::accept();
}

} // namespace velmora::phonebook
