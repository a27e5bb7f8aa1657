#include "desk/filter/ui/FilterPhonePage.h"

#include "desk/filter/ui/FilterControls.h"
#include "desk/query/CallQuery.h"
#include "ui_FilterPhonePage.h"

namespace velmora::desk {

CFilterPhonePage::CFilterPhonePage()
    : m_ui(std::make_unique<Ui::FilterPhonePage>())
{
    m_ui->setupUi(this);
}

CFilterPhonePage::~CFilterPhonePage() = default;

void CFilterPhonePage::ApplyTo(CCallQuery& query) const
{
    query.SetPhone(IfTicked(m_ui->usePhone, TextMatch{m_ui->phone->text(), m_ui->phoneExact->isChecked()}));
    query.SetTelCode(IfTicked(m_ui->useTelCode, TextMatch{m_ui->telCode->text(), m_ui->telCodeExact->isChecked()}));
    query.SetCountryCode(IfTicked(m_ui->useCountry, m_ui->countryCode->text()));
    query.SetCountryName(IfTicked(m_ui->useCountry, m_ui->countryName->text()));
    query.SetCityCode(IfTicked(m_ui->useCity, m_ui->cityCode->text()));
    query.SetCityName(IfTicked(m_ui->useCity, m_ui->cityName->text()));
    query.SetRegionCode(IfTicked(m_ui->useRegion, m_ui->regionCode->text()));
    query.SetRegionName(IfTicked(m_ui->useRegion, m_ui->regionName->text()));
}

} // namespace velmora::desk
