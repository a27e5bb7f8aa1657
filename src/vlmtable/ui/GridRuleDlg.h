#pragma once

#include "vlmtable/rules/GridPaintRule.h"

#include <QDialog>

#include <memory>

namespace velmora::grid {

namespace Ui {
class GridRuleDlg;
}

class CGridDataSource;

/// Edits a copy of one colour rule.
class CGridRuleDlg : public QDialog
{
    Q_OBJECT

public:
    CGridRuleDlg(CGridPaintRule rule, const CGridDataSource& source, QWidget* parent);
    ~CGridRuleDlg() override;

    const CGridPaintRule& Rule() const { return m_rule; }

    void accept() override;

private:
    /// Null when the grid has no visible column.
    const CGridField* ChosenField() const;
    void ShowValueControl();
    void ShowValue();
    void ShowSample();
    void StoreRule();

    std::unique_ptr<Ui::GridRuleDlg> m_ui;
    const CGridDataSource& m_source;
    CGridPaintRule m_rule;
};

} // namespace velmora::grid
