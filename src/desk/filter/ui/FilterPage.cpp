#include "desk/filter/ui/FilterPage.h"

#include "common/db/DbLookup.h"
#include "desk/filter/ui/FilterParamsPage.h"
#include "desk/filter/ui/FilterPhonePage.h"
#include "desk/filter/ui/FilterPhonebookPage.h"
#include "desk/filter/ui/FilterTypePage.h"
#include "desk/query/CallQuery.h"

namespace velmora::desk {

FilterPages PbxFilterPages()
{
    const std::vector<FilterParam> params = {
        {"duration", "Прод-сть >:", &CCallQuery::SetDuration, {}, "сек"},
        {"cost", "Стоимость >:", &CCallQuery::SetCost},
        {"note", "Примечание:", &CCallQuery::SetNote},
        {"ext", "Ext:", &CCallQuery::SetExt, ValuesOf("ext", "Ext")},
        {"acctCode", "Расч. код:", &CCallQuery::SetAcctCode},
        {"trunk", "Транк:", &CCallQuery::SetTrunk, ValuesOf("trunk", "Name")},
        {"trunkGroup", "Транк группа:", &CCallQuery::SetTrunkGroup, NamesOf("trunk_group")},
        {"operator", "Оператор:", &CCallQuery::SetOperator, NamesOf("operator")},
        {"processing", "Обработка:", &CCallQuery::SetProcessing, NamesOf("processing")},
        {"line", "Линия:", &CCallQuery::SetLinePhoneNumber, ValuesOf("trunk", "LinePhoneNumber")},
        {"device", "Устройство:", &CCallQuery::SetDevice, NamesOf("device")},
        {"tenant", "Арендатор:", &CCallQuery::SetTenant, NamesOf("tenant")},
        {"status", "Статус:", &CCallQuery::SetCallStatus, NamesOf("call_status")},
    };

    FilterPages pages;
    pages.push_back(std::make_unique<CFilterTypePage>("pbx_call"));
    pages.push_back(std::make_unique<CFilterParamsPage>(params));
    pages.push_back(std::make_unique<CFilterPhonePage>());
    pages.push_back(std::make_unique<CFilterPhonebookPage>());
    return pages;
}

} // namespace velmora::desk
