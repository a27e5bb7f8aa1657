#pragma once

#include <QDialog>
#include <QMessageBox>

#include <memory>

namespace velmora {

namespace Ui {
class ConfirmBox;
}

/// "Да", "Нет" or "Отмена", for a question whose answer may serve all the items that follow.
class CConfirmBox : public QDialog
{
    Q_OBJECT

public:
    CConfirmBox(QWidget* owner, const QString& caption, const QString& question,
                QMessageBox::StandardButton defaultButton = QMessageBox::Yes, bool noEnabled = true);
    ~CConfirmBox() override;

    /// Yes, No or Cancel.
    QMessageBox::StandardButton DoModal();
    /// False after "Отмена".
    bool GetApplyToAll() const;

private:
    std::unique_ptr<Ui::ConfirmBox> m_ui;
    QMessageBox::StandardButton m_answer = QMessageBox::Cancel;
};

} // namespace velmora
