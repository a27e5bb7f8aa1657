#include "phone/ui/CallDialogs.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "custom/CustomPlugin.h"
#include "desk/phonebook/ui/PhoneNumberSheet.h"
#include "phone/CallCenter.h"
#include "phone/ClientSettings.h"
#include "phone/ui/ClientWindows.h"
#include "phone/ui/CommentDialog.h"

namespace velmora::phone {
namespace {

bool TakeOwnNote(QWidget* owner, CCtiCall& call)
{
    CCommentDialog dialog(owner, call.GetComment());
    if (!RunModal(dialog))
        return false;
    call.SetComment(dialog.Comment());
    return true;
}

bool TakePluginNote(const CustomPlugin& plugin, CCtiCall& call)
{
    const std::optional<FilterConditionList> pairs = plugin.TakeCallNote(call);
    if (!pairs)
        return false;
    for (const FilterCondition& pair : *pairs)
    {
        if (pair.field == "UserComment")
            call.SetComment(pair.value);
        call.SetCustomField(pair.field, pair.value);
    }
    return true;
}

} // namespace

bool SendCallNote(QWidget* owner, CallCenter& callCenter, CallPtr call)
{
    CustomPlugin plugin;
    TryCommand(owner, [&] { plugin = CustomPlugin(DbGetConnection()); });

    const bool taken = plugin.TakesCallNotes() ? TakePluginNote(plugin, *call) : TakeOwnNote(owner, *call);
    return taken && TryCommand(owner, [&] { callCenter.SendCallNote(*call); });
}

void AddToContacts(QWidget* owner, ClientSettings& settings, const CallPtr& call)
{
    phonebook::CPhonebookPhone number;
    if (call)
    {
        number = {.contactId = std::max(call->GetPhonebookId(), 0),
                  .phone = call->GetPhoneNumber(),
                  .countryCode = call->GetCountryCode(),
                  .cityCode = call->GetCityCode(),
                  .regionCode = call->GetRegionCode()};
    }

    phonebook::CPhoneNumberSheet sheet(owner, settings, number);
    if (RunModal(sheet) && call)
    {
        const phonebook::ContactSummary contact = sheet.ChosenContact();
        call->SetContact(contact.id, contact.DisplayName());
    }
}

} // namespace velmora::phone
