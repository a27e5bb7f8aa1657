#include "common/ui/DbComboBox.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"

namespace velmora {

DbComboBox::DbComboBox(QWidget* parent)
    : QComboBox(parent)
{
    // A long name must not widen its dialog, nor a long list be measured item by item.
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
}

void DbComboBox::Fill(const QString& sql, const QString& firstItem, DbParams params)
{
    clear();
    if (!firstItem.isNull())
        addItem(firstItem, 0);
    TryCommand(this, [&] {
        for (const DbRecordset& row : DbGetConnection().OpenRecordset(sql, params))
            addItem(row.GetString("Name"), row.GetInt("Id"));
    });
    setCurrentIndex(0);
}

int DbComboBox::CurrentId() const
{
    return currentData().toInt();
}

bool DbComboBox::SelectId(int id)
{
    const int index = findData(id);
    if (index >= 0)
        setCurrentIndex(index);
    return index >= 0;
}

} // namespace velmora
