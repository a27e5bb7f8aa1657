#pragma once

#include "tools/exchange/data/DataExport.h"

#include <QDialog>

#include <memory>

class QListWidget;

namespace velmora {

namespace Ui {
class ExportParamsDialog;
}

/// Chooses the carriers whose tariffs are exported, and whether their tariffs or only their codes and zones.
class ExportParamsDialog final : public QDialog
{
    Q_OBJECT

public:
    explicit ExportParamsDialog(QWidget* parent);
    ~ExportParamsDialog() override;

    /// The choice of the last OK; at first every carrier, with tariffs.
    TariffMode Mode() const { return m_mode; }
    const QList<int>& Operators() const { return m_operators; }

    /// Shows the last choice and keeps the new one when the user confirms it.
    int exec() override;

private:
    void Move(QListWidget* from, QListWidget* to, bool all);
    void UpdateOk();

    std::unique_ptr<Ui::ExportParamsDialog> m_ui;
    TariffMode m_mode = TariffMode::CodesZonesAndTariffs;
    QList<int> m_operators;
};

} // namespace velmora
