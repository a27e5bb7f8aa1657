#include "common/ui/Appearance.h"
#include "desk/cti/ui/CtiDeskConfig.h"
#include "desk/frame/ui/Desktop.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    return velmora::desk::Run(velmora::desk::CtiDeskConfig());
}
