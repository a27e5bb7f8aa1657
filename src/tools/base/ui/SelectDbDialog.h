#pragma once

#include <QDialog>

#include <memory>

namespace velmora {

class VLMConnectionManager;

namespace Ui {
class SelectDbDialog;
}

/// Asks for a database file or server. Only OK changes the manager's choice.
class SelectDbDialog : public QDialog
{
    Q_OBJECT

public:
    SelectDbDialog(QWidget* owner, VLMConnectionManager& manager);
    ~SelectDbDialog() override;

    void accept() override;

private:
    void Browse();

    std::unique_ptr<Ui::SelectDbDialog> m_ui;
    VLMConnectionManager& m_manager;
};

} // namespace velmora
