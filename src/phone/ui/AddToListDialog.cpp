#include "phone/ui/AddToListDialog.h"

#include "ui_AddToListDialog.h"

namespace velmora::phone {

CAddToListDialog::CAddToListDialog(QWidget* owner, const QStringList& names)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::AddToListDialog>())
{
    m_ui->setupUi(this);
    for (const QString& name : names)
        (new QListWidgetItem(name, m_ui->names))->setCheckState(Qt::Unchecked);
    m_ui->names->sortItems();
}

CAddToListDialog::~CAddToListDialog() = default;

QStringList CAddToListDialog::CheckedNames() const
{
    QStringList names;
    for (int row = 0; row < m_ui->names->count(); ++row)
    {
        if (const QListWidgetItem* item = m_ui->names->item(row); item->checkState() == Qt::Checked)
            names << item->text();
    }
    return names;
}

} // namespace velmora::phone
