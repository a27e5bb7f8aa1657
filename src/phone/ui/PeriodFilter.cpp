#include "phone/ui/PeriodFilter.h"

#include "common/Clock.h"
#include "common/ui/DbComboBox.h"
#include "common/ui/PeriodDialog.h"
#include "phone/PeriodText.h"
#include "phone/ui/ClientWindows.h"

namespace velmora::phone {
namespace {

constexpr int MostRecentPeriods = 12;

CPeriodRange DaysOf(PeriodId period)
{
    // A row of `period` that we do not know contains no call.
    const DayRange range = RelativePeriod(period, Clock::Now()).value_or(DayRange{DayZero, DayZero});
    return {.linked = true, .firstDay = range.start, .lastDay = range.end - days(1)};
}

} // namespace

CPeriodFilter::CPeriodFilter(DbComboBox& combo)
    : m_combo(combo)
    , m_dialog(new CPeriodDialog(
          &combo, {.linked = true,
                   .caption = ClientCaption,
                   .noStartDate = "Не указана дата начала периода",
                   .noEndDate = "Не указана дата окончания периода",
                   .datesReversed = "Дата начала периода должна быть меньше даты окончания периода",
                   .timesReversed = "Время начала периода должно быть меньше времени окончания периода"}))
{
    m_combo.Fill("SELECT [Id], [Name] FROM [period] ORDER BY [Id]", "");
    m_combo.SelectId(static_cast<int>(PeriodId::Today));
    m_combo.setCompleter(nullptr);
    m_firstRecentIndex = m_combo.count();
    connect(&m_combo, &QComboBox::activated, this, &CPeriodFilter::OnChosen);
}

bool CPeriodFilter::ReadCombo()
{
    const QString text = m_combo.currentText().trimmed();
    const int index = m_combo.findText(text);
    if (text.isEmpty())
    {
        m_code = PeriodId::None;
        m_period.reset();
    }
    else if (index >= 0 && index < m_firstRecentIndex)
    {
        m_code = static_cast<PeriodId>(m_combo.itemData(index).toInt());
        m_period = m_code == PeriodId::Custom ? m_dialog->Range() : DaysOf(m_code);
    }
    else if (const std::optional<CPeriodRange> typed = ParsePeriod(text))
    {
        m_code = PeriodId::Custom;
        m_period = typed;
    }
    else
    {
        return false;
    }
    return true;
}

void CPeriodFilter::OnChosen()
{
    if (m_combo.CurrentId() == static_cast<int>(PeriodId::Custom) && RunModal(*m_dialog))
        AddRecentPeriod(FormatPeriod(m_dialog->Range()));
    ReadCombo();
}

void CPeriodFilter::AddRecentPeriod(const QString& text)
{
    if (m_combo.findText(text) < 0)
        m_combo.addItem(text);
    if (m_combo.count() - m_firstRecentIndex > MostRecentPeriods)
        m_combo.removeItem(m_firstRecentIndex);
    m_combo.setCurrentIndex(m_combo.findText(text));
}

} // namespace velmora::phone
