#pragma once

#include "common/Period.h"

#include <QDialog>

#include <memory>

namespace velmora {

namespace Ui {
class PeriodDialog;
}

/// Asks for a period. Keep the object: each run starts from what "OK" was last pressed on.
class CPeriodDialog : public QDialog
{
    Q_OBJECT

public:
    /// What differs between the programs.
    struct Options
    {
        /// How "Дата и время связаны" starts.
        bool linked = false;
        /// Lets a period that is not linked start on the day after its last one.
        bool acceptsEmptyRange = false;
        /// The caption and the texts of the refusals.
        QString caption;
        QString noStartDate;
        QString noEndDate;
        QString datesReversed;
        QString timesReversed;
    };

    CPeriodDialog(QWidget* owner, Options options);
    ~CPeriodDialog() override;

    /// The period that the controls show.
    CPeriodRange Range() const;

    void accept() override;
    void reject() override;

private:
    /// What the controls hold, the limits that are switched off included.
    struct Entries
    {
        CPeriodRange range;
        DateTime start;
        DateTime end;
    };

    void Show(const Entries& entries);
    /// Empty for a period that makes sense.
    QString Refusal(const CPeriodRange& range) const;

    std::unique_ptr<Ui::PeriodDialog> m_ui;
    Options m_options;
    Entries m_confirmed;
};

} // namespace velmora
