#pragma once

#include "desk/frame/MdLinkDeleter.h"

#include <QDialog>

#include <memory>

namespace velmora::desk {

namespace Ui {
class LinkActionDialog;
}

/// Asks what is to become of the rows that could stay without the record that is being deleted.
class CLinkActionDialog : public QDialog
{
    Q_OBJECT

public:
    CLinkActionDialog(QWidget* owner, const LinkQuestion& question);
    ~CLinkActionDialog() override;

    LinkAnswer DoModal();

private:
    std::unique_ptr<Ui::LinkActionDialog> m_ui;
};

} // namespace velmora::desk
