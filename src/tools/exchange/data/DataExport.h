#pragma once

#include <QList>
#include <QString>

namespace velmora {

class IWorkerContext;

/// The groups of tables that the user may choose; the users and the operations journal are always written.
enum class ExportGroup
{
    Settings = 1,
    Codes = 2,
    Phonebook = 4,
    Organisation = 8,
    Tariffs = 16,
    Security = 32,
};
Q_DECLARE_FLAGS(ExportGroups, ExportGroup)
Q_DECLARE_OPERATORS_FOR_FLAGS(ExportGroups)

enum class TariffMode
{
    CodesZonesAndTariffs = 1,
    CodesAndZones = 2,
};

struct ExportRequest
{
    QString fileName;
    ExportGroups groups;
    TariffMode tariffMode = TariffMode::CodesZonesAndTariffs;
    /// The carriers whose tariffs are written; all when empty.
    QList<int> operators;
};

/// "export_2026_12_26.vlm"
QString DefaultExportFileName();

/// Writes the chosen groups into a data exchange file, from the calling thread's connection. Asks before it replaces a
/// file. A stopped or failed export leaves what it has written.
void ExportData(const ExportRequest& request, IWorkerContext& worker);

} // namespace velmora
