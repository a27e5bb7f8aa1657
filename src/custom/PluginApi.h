#pragma once

#include "common/db/FilterCondition.h"

class QWidget;

namespace velmora {
class DbConnection;
namespace phone {
class CCtiCall;
}
} // namespace velmora

// What a customer plug-in may export; each function is optional. Hosts call them on the thread of their windows, and
// none throws. A returned list belongs to the plug-in and is valid until the same function is called again.
extern "C" {

/// Puts the plug-in's page of the CTI desktop's filter into `parent`, which owns it: into its layout when it has one.
bool VLMPlugin_CtiFilterPpgInit(QWidget* parent, velmora::DbConnection* db);
/// The conditions on `cti_call` that the page stands for; null when there is no page.
const velmora::FilterConditionList* VLMPlugin_CtiFilterGetValues();

/// The same pair for the journal of TeskPhone and `cti_call_vw`.
bool VLMPlugin_TeskphoneFilterPpgInit(QWidget* parent, velmora::DbConnection* db);
const velmora::FilterConditionList* VLMPlugin_TeskphoneFilterGetValues();

/// Takes the operator's note on a call; null when it was cancelled. Each record is a name (`field`) with its plain text
/// (`value`), and the one named "UserComment" is the call's comment.
const velmora::FilterConditionList* VLMPlugin_TeskPhoneCallNote(void* reserved, velmora::DbConnection* db,
                                                                const velmora::phone::CCtiCall* call);
}
