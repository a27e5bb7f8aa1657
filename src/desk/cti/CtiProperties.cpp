#include "desk/cti/CtiProperties.h"

#include "common/Format.h"
#include "common/db/DbRecordset.h"
#include "desk/properties/CallProperties.h"

namespace velmora::desk {

namespace {

void WriteCommon(const DbRecordset& call, PropertyText& text)
{
    AppendCallTime(call, text);
    AppendBlock(call, text, {{"Мобильный номер: ", "MobileNumber"}});
    AppendSubscriber(call, text);
    AppendDestination(call, text);

    text.AppendField("Продолжительность: ", DurationIn(call, "Duration"));
    text.AppendField("Стоимость: ", FormatCost(call.GetDouble("Cost")));
    text.AppendField("Стоимость справочная: ", FormatCost(call.GetDouble("Cost2")));
    AppendBlock(call, text,
                {{"Направление: ", "CallDirection"}, {"Категория: ", "CallCategory"}, {"Тип: ", "CallType"}});
    AppendFields(call, text,
                 {{"Описание (оператор): ", "OperatorsDescription"},
                  {"Направление (оператор): ", "OperatorsDestination"},
                  {"Примечание: ", "Note"},
                  {"Набранный номер: ", "DialNumber"},
                  {"Операция: ", "OperationName"}});
}

void WriteDestination(const DbRecordset& call, PropertyText& text)
{
    if (AppendContact(call, text))
        AppendFields(call, text, {{"Список: ", "ListName"}});
}

} // namespace

std::vector<PropertyTab> CtiPropertyTabs()
{
    return {
        ViewTab("Общие", "ppg_common_mob_vw", "Id", WriteCommon),
        ViewTab("Направление", "ppg_destination_mob_vw", "Id", WriteDestination),
    };
}

} // namespace velmora::desk
