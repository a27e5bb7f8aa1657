#include "custom/PluginApi.h"
#include "custom/plugin/CallCommentDlg.h"
#include "custom/plugin/FilterPage.h"

#include <QApplication>

using namespace velmora;

namespace {

custom::FilterPage ctiFilterPage("cti_call");
custom::FilterPage teskphoneFilterPage("cti_call_vw");
FilterConditionList callNote;

} // namespace

bool VLMPlugin_CtiFilterPpgInit(QWidget* parent, DbConnection* db)
{
    ctiFilterPage.CreateWindow(*parent, *db);
    return true;
}

const FilterConditionList* VLMPlugin_CtiFilterGetValues()
{
    return ctiFilterPage.GetValues();
}

bool VLMPlugin_TeskphoneFilterPpgInit(QWidget* parent, DbConnection* db)
{
    teskphoneFilterPage.CreateWindow(*parent, *db);
    return true;
}

const FilterConditionList* VLMPlugin_TeskphoneFilterGetValues()
{
    return teskphoneFilterPage.GetValues();
}

const FilterConditionList* VLMPlugin_TeskPhoneCallNote(void* /*reserved*/, DbConnection* db,
                                                       const phone::CCtiCall* call)
{
    custom::CCallCommentDlg dialog(QApplication::activeWindow(), *db, *call);
    // The window of the next incoming call must stay usable.
    dialog.setWindowModality(dialog.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    callNote = dialog.BuildResult();
    return &callNote;
}
