#pragma once

#include <QDialog>

#include <memory>

namespace velmora {

namespace Ui {
class ClearCallsDialog;
}

/// Asks for the days whose calls of a table `ClearCalls` deletes: all of them, or those of a period.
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
