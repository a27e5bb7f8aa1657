#pragma once

#include "tools/exchange/graph/GraphParameters.h"

#include <QDialog>

#include <memory>

class QCheckBox;

namespace velmora {

namespace Ui {
class GraphParametersDialog;
}

class GraphParametersDialog final : public QDialog
{
    Q_OBJECT

public:
    GraphParametersDialog(QWidget* owner, const GraphParameters& parameters);
    ~GraphParametersDialog() override;

    GraphParameters Parameters() const;

private:
    /// Monday first.
    std::array<QCheckBox*, 7> DayBoxes() const;

    std::unique_ptr<Ui::GraphParametersDialog> m_ui;
};

} // namespace velmora
