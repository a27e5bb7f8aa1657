#include "basetool/ui/DbUpgradeDialog.h"
#include "common/ui/Appearance.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    velmora::basetool::DbUpgradeDialog dialog;
    dialog.show();
    dialog.LoadSettings();
    return QApplication::exec();
}
