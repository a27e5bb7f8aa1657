#pragma once

#include "tools/base/VLMProfile.h"

namespace velmora {

class CVLMCommonDataSource;
class IVLMLog;
class VLMRefbookManager;
struct VLMDevice;

/// What the nodes of one chain share. Each takes what it needs when it is made; the host owns the objects, and keeps
/// them alive for as long as the nodes.
struct VLMObjectManager
{
    IVLMLog& log;
    VLMDevice& device;
    /// Null only in a chain whose nodes consult no reference book.
    VLMRefbookManager* refbookManager = nullptr;
    /// Null when the host feeds the parser itself.
    CVLMCommonDataSource* dataSource = nullptr;
    /// The connection's profile, or the template of a bill.
    VLMProfile profile;

    /// Reads `profile` from a file. Throws "Ошибка инициализации профайла.".
    void CreateProfile(const QString& fileName);
};

} // namespace velmora
