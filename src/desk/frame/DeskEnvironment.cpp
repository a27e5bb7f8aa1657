#include "desk/frame/DeskEnvironment.h"

#include "common/db/DbHelper.h"

namespace velmora::desk {

void CDeskEnvironment::SaveWindowPlacement(const WindowPlacement& placement)
{
    m_placement = placement;

    VLMProfile& profile = Profile();
    profile.SetSection("Main");
    profile.SetParam("x", placement.normal.x());
    profile.SetParam("y", placement.normal.y());
    profile.SetParam("cx", placement.normal.width());
    profile.SetParam("cy", placement.normal.height());
    profile.SetParam("Iconic", placement.iconic);
    profile.SetParam("Maximized", placement.maximized);
    profile.Save();

    // The other programs write this file too, so an unchanged copy must not replace it.
    if (DbProfile().IsModified())
        DbProfile().Save();
}

void CDeskEnvironment::LoadProfileSettings()
{
    VLMProfile& profile = Profile();
    profile.SetSection("Main");
    m_placement = {.normal = QRect(profile.GetLongParam("x", 150), profile.GetLongParam("y", 150),
                                   profile.GetLongParam("cx", 760), profile.GetLongParam("cy", 500)),
                   .iconic = profile.GetBoolParam("Iconic"),
                   .maximized = profile.GetBoolParam("Maximized")};
    m_maxRowCount = profile.GetLongParam("MaxRowCount", 200'000);
}

void CDeskEnvironment::LoadDbData()
{
    m_company = OfficeSettings::Load(DbGetConnection()).company;
}

} // namespace velmora::desk
