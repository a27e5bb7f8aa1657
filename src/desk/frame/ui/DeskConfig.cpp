#include "desk/frame/ui/DeskConfig.h"

#include "desk/properties/CallProperties.h"

namespace velmora::desk {

DeskConfig PbxDeskConfig()
{
    return {.title = "Вельмора - Анализатор Звонков",
            .files = {.profileName = "pbxapp.ini", .logName = "pbxapp", .perUser = true},
            .appId = 1,
            .callTable = "pbx_call",
            .refbookTree = "PbxRefbook",
            .reportTree = "PbxReport",
            .reportFolder = "REPORTS/PBX/",
            .manual = "um_vlm.pdf",
            .relinking = phonebook::PbxRelinking,
            .filterPages = PbxFilterPages,
            .propertyTabs = PbxPropertyTabs()};
}

} // namespace velmora::desk
