#pragma once

#include "custom/CustomPlugin.h"
#include "desk/filter/ui/FilterPage.h"

namespace velmora::desk {

/// The customer plug-in's page; without one, a notice of what a plug-in could add.
class CCustomFilterPage : public FilterPage
{
public:
    CCustomFilterPage();

    void ApplyTo(CCallQuery& query) const override;

private:
    CustomPlugin m_plugin;
};

} // namespace velmora::desk
