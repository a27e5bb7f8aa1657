#pragma once

#include "common/DateTime.h"

#include <QString>

namespace velmora {

class IVLMCallProcessor;
class IVLMLog;
class IWorkerContext;

/// The numbers are stored in the user's settings.
enum class SmdrImportMode
{
    File = 0,
    /// Every file of the folder and of its subfolders.
    Folder = 1,
    /// The day files that the call server wrote for the device.
    Period = 2,
};

struct SmdrImportRequest
{
    int userId = 0;
    int deviceId = 0;
    SmdrImportMode mode = SmdrImportMode::File;
    /// The file or the folder.
    QString path;

    /// The first and the last day of the period.
    DateTime dateFrom;
    DateTime dateTo;
    /// Asks, and then deletes the device's calls of those days of the period that have a day file.
    bool deleteOldData = false;
};

/// Prices and stores the calls of text files as the call server would. A file or a folder gets a row in the operations
/// journal. The calls stored before a stop or a failure stay. `errorLog` is the last node of the chain.
void ImportSmdr(const SmdrImportRequest& request, IWorkerContext& worker, IVLMLog& log, IVLMCallProcessor& errorLog);

} // namespace velmora
