#pragma once

#include "vlmtable/rules/PaintRules.h"

#include <QDialog>

#include <memory>

namespace velmora::grid {

namespace Ui {
class GridRulesDlg;
}

/// Edits a copy of a grid's colour rules.
class CGridRulesDlg : public QDialog
{
    Q_OBJECT

public:
    CGridRulesDlg(const CGridDataSource& source, PaintRules rules, QWidget* parent);
    ~CGridRulesDlg() override;

    const PaintRules& Rules() const { return m_rules; }

private:
    void Add();
    void Edit();
    void Remove();
    void Move(int step);
    void ShowRules(int selected);
    void UpdateButtons();

    std::unique_ptr<Ui::GridRulesDlg> m_ui;
    const CGridDataSource& m_source;
    PaintRules m_rules;
};

} // namespace velmora::grid
