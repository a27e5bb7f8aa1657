#pragma once

#include "vlmtable/data/TextSearch.h"

#include <QDialog>

#include <memory>

namespace velmora::grid {

namespace Ui {
class FindDlg;
}

/// Asks what to look for.
class CFindDlg : public QDialog
{
    Q_OBJECT

public:
    CFindDlg(const TextSearch& last, QWidget* parent);
    ~CFindDlg() override;

    TextSearch Search() const;

private:
    std::unique_ptr<Ui::FindDlg> m_ui;
};

} // namespace velmora::grid
