#pragma once

#include "common/db/DbValue.h"

#include <QComboBox>

namespace velmora {

/// A choice among the rows of a query with the columns `Id` and `Name`.
class DbComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DbComboBox(QWidget* parent = nullptr);

    /// Refills the list and selects its first item. A `firstItem` that is not null comes before the rows, with id 0.
    /// A failure is shown, not thrown.
    void Fill(const QString& sql, const QString& firstItem = {}, DbParams params = {});

    /// 0 when nothing is selected.
    int CurrentId() const;
    /// False, and no change, when the list has no such id.
    bool SelectId(int id);
};

} // namespace velmora
