#pragma once

#include "common/db/FilterCondition.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace velmora {
class DbConnection;
}

namespace velmora::custom {

namespace Ui {
class FilterPage;
}

/// Restricts a list of calls by the customer's code and area and by a part of the note. It outlives its windows: a new
/// one shows what the last `GetValues` read.
class FilterPage
{
public:
    /// The conditions are on the columns of this table or view.
    explicit FilterPage(QString table);
    ~FilterPage();

    /// The window belongs to `parent`.
    void CreateWindow(QWidget& parent, DbConnection& db);
    /// Null while there is no window.
    const FilterConditionList* GetValues();

private:
    QString m_table;
    std::unique_ptr<Ui::FilterPage> m_ui;
    QPointer<QWidget> m_window;

    QString m_code;
    QString m_note;
    int m_areaId = 0;
    FilterConditionList m_conditions;
};

} // namespace velmora::custom
