#pragma once

#include "cti/PrefixTable.h"

#include <QDialog>

#include <memory>

namespace velmora::phone {

namespace Ui {
class PrefixTablesDialog;
}

/// Edits one of the server's prefix tables; OK writes it.
class PrefixTablesDialog : public QDialog
{
    Q_OBJECT

public:
    /// Throws DbException rather than show a part of the table, which OK would store as the whole.
    PrefixTablesDialog(QWidget* owner, cti::PrefixTable table);
    ~PrefixTablesDialog() override;

    void accept() override;

private:
    void keyPressEvent(QKeyEvent* event) override;
    void AddRule();
    void EditRule();
    void RemoveRule();

    std::unique_ptr<Ui::PrefixTablesDialog> m_ui;
    cti::PrefixTable m_table;
};

} // namespace velmora::phone
