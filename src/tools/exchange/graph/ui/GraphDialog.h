#pragma once

#include "tools/base/VLMProfile.h"
#include "tools/exchange/graph/GraphParameters.h"

#include <QDialog>

#include <memory>

class QPrinter;

namespace velmora {

class GraphView;

/// The window "График загруженности". It keeps its place and parameters in the user's "settings/graph.ini".
class GraphDialog final : public QDialog
{
    Q_OBJECT

public:
    /// Reads the calls of a query that suits `ReadLineLoad`. A failure is shown and leaves the window without charts.
    GraphDialog(QWidget* owner, QString query);
    ~GraphDialog() override;

    void done(int result) override;

private:
    void LoadData();
    void OnParameters();
    void OnPrint();
    void LoadSettings();
    void SaveSettings();

    QString m_query;
    VLMProfile m_settings;
    GraphParameters m_parameters;
    GraphView* m_view;
    /// Made for the first printing, since finding the printers takes time.
    std::unique_ptr<QPrinter> m_printer;
};

} // namespace velmora
