#pragma once

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;

namespace velmora {
struct CallTotals;
struct ConnectionStatistic;
} // namespace velmora

namespace velmora::console {

class ServerControl;

namespace Ui {
class ConnectionStatusDialog;
}

/// The state and the counts of a device's connection, kept up to date across stops and restarts of the server.
class ConnectionStatusDialog : public QDialog
{
    Q_OBJECT

public:
    ConnectionStatusDialog(QWidget* owner, const ServerControl& server, int deviceId);
    ~ConnectionStatusDialog() override;

private:
    /// Null where a row shows nothing.
    struct RowLabels
    {
        QLabel* count = nullptr;
        QLabel* duration = nullptr;
        QLabel* cost = nullptr;

        void Show(const CallTotals& totals) const;
    };

    void SetUpRows();
    RowLabels AddRow(const QString& name, const QString& title, int lastColumn);
    void Refresh();
    void ShowStatistic(const ConnectionStatistic& statistic, int errorCount);
    void Reset();
    void ShowErrorLog();

    std::unique_ptr<Ui::ConnectionStatusDialog> m_ui;
    const ServerControl& m_server;
    const int m_deviceId;
    std::vector<RowLabels> m_rows;
    RowLabels m_total;
    RowLabels m_notSaved;
    RowLabels m_errors;
};

} // namespace velmora::console
