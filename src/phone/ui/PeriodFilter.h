#pragma once

#include "common/Period.h"

#include <QObject>

namespace velmora {
class CPeriodDialog;
class DbComboBox;
} // namespace velmora

namespace velmora::phone {

/// The journal's choice of a period in an editable combo box: a row of `period`, the dialog's period, one that the
/// dialog gave earlier, or a typed one. It starts with today.
class CPeriodFilter : public QObject
{
    Q_OBJECT

public:
    explicit CPeriodFilter(DbComboBox& combo);

    /// False, and no change, for a text that is no period.
    bool ReadCombo();
    /// As last read; nothing for "any time".
    const std::optional<CPeriodRange>& Period() const { return m_period; }
    PeriodId Code() const { return m_code; }

private:
    void OnChosen();
    void AddRecentPeriod(const QString& text);

    DbComboBox& m_combo;
    int m_firstRecentIndex = 0;
    PeriodId m_code = PeriodId::None;
    std::optional<CPeriodRange> m_period;
    /// Kept, so that it opens with what was entered last.
    CPeriodDialog* m_dialog;
};

} // namespace velmora::phone
