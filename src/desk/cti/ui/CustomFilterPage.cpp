#include "desk/cti/ui/CustomFilterPage.h"

#include "common/db/DbHelper.h"
#include "common/ui/Messages.h"
#include "desk/query/CallQuery.h"
#include "ui_CustomFilterPage.h"

#include <QApplication>

namespace velmora::desk {

CCustomFilterPage::CCustomFilterPage()
{
    Ui::CustomFilterPage ui;
    ui.setupUi(this);
    TryCommand(QApplication::activeWindow(), [this] { m_plugin = CustomPlugin(DbGetConnection()); });
    if (m_plugin.CreateFilterPage(CustomPlugin::FilterPage::CtiDesk, *this))
        ui.notice->hide();
}

void CCustomFilterPage::ApplyTo(CCallQuery& query) const
{
    query.SetCustomConditions(m_plugin.GetFilterValues(CustomPlugin::FilterPage::CtiDesk));
}

} // namespace velmora::desk
