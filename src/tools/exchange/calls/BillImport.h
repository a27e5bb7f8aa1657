#pragma once

#include <QString>

namespace velmora {

class IVLMLog;
class IWorkerContext;

struct BillImportRequest
{
    int userId = 0;
    QString fileName;
    /// A template of `BillTemplateDir`, without ".ini".
    QString format;

    bool saveIncoming = true;
    bool saveSms = true;
    bool saveMms = true;
    bool saveGprs = true;
};

/// With a trailing slash.
QString BillTemplateDir();

/// Stores the lines of a mobile operator's bill, under a row of the operations journal. A stop or a failure takes them
/// out again: nothing tells a line that is stored already, so the next attempt would double it.
void ImportBill(const BillImportRequest& request, IWorkerContext& worker, IVLMLog& log);

} // namespace velmora
