#pragma once

#include "phone/CtiCall.h"

class QWidget;

// What the operator can do with any call, whichever window shows it. Each shows its own failures, and holds the call
// while its dialog is open.
namespace velmora::phone {

class CallCenter;
class ClientSettings;

/// Takes a note, in the customer plug-in's dialog when there is one, and sends it to the server. False when it was
/// cancelled or could not be sent.
bool SendCallNote(QWidget* owner, CallCenter& callCenter, CallPtr call);

/// The wizard that puts the call's number into the phone book; the call then bears the contact's name. Without a call
/// it starts empty.
void AddToContacts(QWidget* owner, ClientSettings& settings, const CallPtr& call);

} // namespace velmora::phone
