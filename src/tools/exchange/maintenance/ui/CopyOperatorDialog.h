#pragma once

#include <QDialog>

#include <memory>

namespace velmora {

namespace Ui {
class CopyOperatorDialog;
}

class CopyOperatorDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit CopyOperatorDialog(QWidget* owner);
    ~CopyOperatorDialog() override;

    /// Copies; the dialog stays open after a failure.
    void accept() override;

private:
    void Copy(const QString& newName);

    std::unique_ptr<Ui::CopyOperatorDialog> m_ui;
};

} // namespace velmora
