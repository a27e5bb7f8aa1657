#pragma once

#include <QtGlobal>

// A call as the parameters of the procedures that store it.
namespace velmora {

class DbCommand;
struct CallRating;
struct VLMCall;
struct VLMError;

/// For "p_save_call".
void SetCallParams(DbCommand& command, const VLMCall& call);
/// For "p_save_call_info".
void SetInfoParams(DbCommand& command, qint64 callId, const CallRating& rating);
/// For "p_save_call_error".
void SetErrorParams(DbCommand& command, qint64 callId, const VLMError& error);
/// For "p_save_mobile_call".
void SetMobileCallParams(DbCommand& command, const VLMCall& call);

} // namespace velmora
