#include "tools/exchange/graph/ui/GraphParametersDialog.h"

#include "ui_GraphParametersDialog.h"

#include <algorithm>

namespace velmora {

GraphParametersDialog::GraphParametersDialog(QWidget* owner, const GraphParameters& parameters)
    : QDialog(owner)
    , m_ui(std::make_unique<Ui::GraphParametersDialog>())
{
    m_ui->setupUi(this);
    (parameters.lineType == LineType::Trunk ? m_ui->trunks : m_ui->extensions)->setChecked(true);
    for (std::size_t day = 0; QCheckBox * box : DayBoxes())
        box->setChecked(parameters.weekend[day++]);
    m_ui->workFrom->setTime(ToQTime(parameters.workingTime.start));
    m_ui->workTo->setTime(ToQTime(parameters.workingTime.end));
}

GraphParametersDialog::~GraphParametersDialog() = default;

GraphParameters GraphParametersDialog::Parameters() const
{
    GraphParameters parameters{.lineType = m_ui->trunks->isChecked() ? LineType::Trunk : LineType::Extension,
                               .workingTime = {FromQTime(m_ui->workFrom->time()), FromQTime(m_ui->workTo->time())}};
    std::ranges::transform(DayBoxes(), parameters.weekend.begin(), &QCheckBox::isChecked);
    return parameters;
}

std::array<QCheckBox*, 7> GraphParametersDialog::DayBoxes() const
{
    return {m_ui->monday, m_ui->tuesday, m_ui->wednesday, m_ui->thursday, m_ui->friday, m_ui->saturday, m_ui->sunday};
}

} // namespace velmora
