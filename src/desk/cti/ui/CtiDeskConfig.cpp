#include "desk/cti/ui/CtiDeskConfig.h"

#include "desk/cti/CtiProperties.h"
#include "desk/cti/ui/CustomFilterPage.h"
#include "desk/filter/ui/FilterParamsPage.h"
#include "desk/filter/ui/FilterPhonePage.h"
#include "desk/filter/ui/FilterPhonebookPage.h"
#include "desk/filter/ui/FilterTypePage.h"
#include "desk/query/CallQuery.h"

namespace velmora::desk {

namespace {

constexpr const char* CallTable = "cti_call";

FilterPages CtiFilterPages()
{
    const std::vector<FilterParam> params = {
        {"duration", "Продолжительность > (сек):", &CCallQuery::SetDuration},
        {"ring", "Ожидание >:", &CCallQuery::SetRing},
        {"ext", "Ext:", &CCallQuery::SetExt},
        {"trunk", "Транк:", &CCallQuery::SetTrunk, ValuesOf("trunk", "Name")},
        {"line", "Линия:", &CCallQuery::SetLinePhoneNumber, ValuesOf("trunk", "LinePhoneNumber")},
        {"note", "Примечание:", &CCallQuery::SetNote},
    };

    FilterPages pages;
    pages.push_back(std::make_unique<CFilterTypePage>(CallTable));
    pages.push_back(std::make_unique<CFilterParamsPage>(params));
    pages.push_back(std::make_unique<CFilterPhonePage>());
    pages.push_back(std::make_unique<CFilterPhonebookPage>(CFilterPhonebookPage::WithoutCompany::Nobody));
    pages.push_back(std::make_unique<CCustomFilterPage>());
    return pages;
}

} // namespace

DeskConfig CtiDeskConfig()
{
    using enum Command;
    return {.title = "Вельмора - Анализатор Звонков CTI",
            .files = {.profileName = "ctiapp.ini", .logName = "ctiapp", .perUser = true},
            .appId = 3,
            .callTable = CallTable,
            .refbookTree = "CtiRefbooks",
            .reportTree = "CtiReport",
            .reportFolder = "REPORTS/CTI/",
            .manual = "um_gsm.pdf",
            .omittedCommands = {SetupWizard, LineLoadGraph, SmdrImport, BillImport, CopyOperator, OperationsJournal,
                                CloseBills},
            .ownShortcuts = {{Refresh, "F5"}},
            .showsCost = false,
            .showsCustomFields = true,
            .relinking = {.fillNumbers = "p_fill_cti_temp_number",
                          .linkByFullNumber = "p_update_cti_phonebookId_by_temp_number",
                          .linkByLocalNumber = "p_update_cti_phonebookId_by_temp_number2",
                          .clearNumbers = "p_cleart_cti_temp_field",
                          .linkAbonents = "p_update_cti_call_AbonentId"},
            .filterPages = CtiFilterPages,
            .propertyTabs = CtiPropertyTabs()};
}

} // namespace velmora::desk
