#pragma once

#include "common/app/AppEnvironment.h"
#include "tools/base/OfficeSettings.h"

#include <QRect>

namespace velmora::desk {

struct WindowPlacement
{
    /// Where the window is when neither maximized nor minimized.
    QRect normal;
    bool iconic = false;
    /// Also for a window that was minimized from that state.
    bool maximized = false;
};

/// The environment with the desktop's own settings.
class CDeskEnvironment : public CAppEnvironment
{
public:
    const WindowPlacement& Placement() const { return m_placement; }
    /// Writes the program's profile and the connection profile. Throws.
    void SaveWindowPlacement(const WindowPlacement& placement);

    /// The most calls that the grid shows.
    int MaxRowCount() const { return m_maxRowCount; }
    const CompanyDetails& Company() const { return m_company; }

protected:
    void LoadProfileSettings() override;
    void LoadDbData() override;

private:
    WindowPlacement m_placement;
    int m_maxRowCount = 0;
    CompanyDetails m_company;
};

} // namespace velmora::desk
