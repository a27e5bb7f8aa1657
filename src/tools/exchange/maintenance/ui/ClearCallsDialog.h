#pragma once

#include <QDialog>

#include <memory>

namespace velmora {

namespace Ui {
class ClearCallsDialog;
}

/// Deletes all calls of a table, or those of a period, through the table's procedure "p_clear_TABLE".
class ClearCallsDialog final : public QDialog
{
    Q_OBJECT

public:
    ClearCallsDialog(QWidget* owner, QString callTable);
    ~ClearCallsDialog() override;

    void accept() override;

private:
    void UpdateControls();

    std::unique_ptr<Ui::ClearCallsDialog> m_ui;
    QString m_callTable;
};

} // namespace velmora
