#pragma once

#include <QDialog>

#include <memory>

namespace velmora::phone {

namespace Ui {
class AddToListDialog;
}

/// Lets the operator tick the hidden lines that are to be shown again.
class CAddToListDialog : public QDialog
{
    Q_OBJECT

public:
    CAddToListDialog(QWidget* owner, const QStringList& names);
    ~CAddToListDialog() override;

    QStringList CheckedNames() const;

private:
    std::unique_ptr<Ui::AddToListDialog> m_ui;
};

} // namespace velmora::phone
