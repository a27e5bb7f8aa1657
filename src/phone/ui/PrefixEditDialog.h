#pragma once

#include "cti/PrefixTable.h"

#include <QDialog>

#include <memory>

namespace velmora::phone {

namespace Ui {
class PrefixEditDialog;
}

/// One rule of a prefix table. A prefix that is there already can't be changed, only its replacement.
class PrefixEditDialog : public QDialog
{
    Q_OBJECT

public:
    PrefixEditDialog(QWidget* owner, const cti::PrefixRule& rule);
    ~PrefixEditDialog() override;

    cti::PrefixRule Rule() const;

private:
    std::unique_ptr<Ui::PrefixEditDialog> m_ui;
};

} // namespace velmora::phone
