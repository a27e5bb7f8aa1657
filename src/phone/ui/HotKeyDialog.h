#pragma once

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;

namespace velmora::phone {

namespace Ui {
class HotKeyDialog;
}
struct ClientOptions;

/// Edits the four global hot keys of the options.
class HotKeyDialog : public QDialog
{
    Q_OBJECT

public:
    HotKeyDialog(QWidget* owner, ClientOptions& options);
    ~HotKeyDialog() override;

    void accept() override;

private:
    struct Row
    {
        QComboBox* modifiers;
        QComboBox* key;
        QString* setting;
    };

    std::unique_ptr<Ui::HotKeyDialog> m_ui;
    std::array<Row, 4> m_rows;
};

} // namespace velmora::phone
