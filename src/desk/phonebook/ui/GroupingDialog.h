#pragma once

#include "desk/phonebook/Phonebook.h"

#include <QDialog>

#include <memory>

namespace velmora::phonebook {

namespace Ui {
class GroupingDialog;
}

/// Adds a category or a list (`id` 0) or renames one; "OK" stores it.
class GroupingDialog : public QDialog
{
    Q_OBJECT

public:
    GroupingDialog(QWidget* owner, Grouping grouping, int id, const QString& name);
    ~GroupingDialog() override;

    int Id() const { return m_id; }
    QString Name() const;

    void accept() override;

private:
    std::unique_ptr<Ui::GroupingDialog> m_ui;
    Grouping m_grouping;
    int m_id;
};

} // namespace velmora::phonebook
