#include "common/ui/PeriodDialog.h"

#include "common/Clock.h"
#include "common/ui/Messages.h"
#include "ui_PeriodDialog.h"

namespace velmora {

namespace {

template <typename T>
std::optional<T> IfChecked(const QCheckBox* box, T value)
{
    return box->isChecked() ? std::optional(value) : std::nullopt;
}

DateTime MomentOf(const QDateEdit* day, const QTimeEdit* time)
{
    return FromQDate(day->date()) + FromQTime(time->time()).sinceMidnight;
}

} // namespace

CPeriodDialog::CPeriodDialog(QWidget* owner, Options options)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::PeriodDialog>())
    , m_options(std::move(options))
{
    m_ui->setupUi(this);
    const DateTime now = Clock::Now();
    const DateTime today = TruncateToDay(now);
    m_confirmed = {{.linked = m_options.linked, .firstDay = today, .lastDay = today}, now, now};
    Show(m_confirmed);
}

CPeriodDialog::~CPeriodDialog() = default;

CPeriodRange CPeriodDialog::Range() const
{
    return {.linked = m_ui->linked->isChecked(),
            .firstDay = IfChecked(m_ui->hasFirstDay, FromQDate(m_ui->firstDay->date())),
            .lastDay = IfChecked(m_ui->hasLastDay, FromQDate(m_ui->lastDay->date())),
            .timeFrom = IfChecked(m_ui->hasTimeFrom, FromQTime(m_ui->timeFrom->time())),
            .timeTo = IfChecked(m_ui->hasTimeTo, FromQTime(m_ui->timeTo->time()))};
}

void CPeriodDialog::Show(const Entries& entries)
{
    m_ui->linked->setChecked(entries.range.linked);
    m_ui->hasFirstDay->setChecked(entries.range.firstDay.has_value());
    m_ui->hasLastDay->setChecked(entries.range.lastDay.has_value());
    m_ui->hasTimeFrom->setChecked(entries.range.timeFrom.has_value());
    m_ui->hasTimeTo->setChecked(entries.range.timeTo.has_value());
    m_ui->firstDay->setDate(ToQDate(entries.start));
    m_ui->lastDay->setDate(ToQDate(entries.end));
    m_ui->timeFrom->setTime(ToQTime(TimeOfDayOf(entries.start)));
    m_ui->timeTo->setTime(ToQTime(TimeOfDayOf(entries.end)));
}

QString CPeriodDialog::Refusal(const CPeriodRange& range) const
{
    const days slack(m_options.acceptsEmptyRange && !range.linked ? 1 : 0);
    if (!range.linked && range.timeFrom && range.timeTo && *range.timeFrom >= *range.timeTo)
        return m_options.timesReversed;
    if (range.firstDay && range.lastDay && *range.firstDay > *range.lastDay + slack)
        return m_options.datesReversed;
    if (range.linked && range.timeTo && !range.lastDay)
        return m_options.noEndDate;
    if (range.linked && range.timeFrom && !range.firstDay)
        return m_options.noStartDate;
    return {};
}

void CPeriodDialog::accept()
{
    m_confirmed = {Range(), MomentOf(m_ui->firstDay, m_ui->timeFrom), MomentOf(m_ui->lastDay, m_ui->timeTo)};
    if (const QString refusal = Refusal(m_confirmed.range); !refusal.isEmpty())
        ShowMessage(this, refusal, QMessageBox::Information, m_options.caption);
    else
        QDialog::accept();
}

void CPeriodDialog::reject()
{
    Show(m_confirmed);
    QDialog::reject();
}

} // namespace velmora
