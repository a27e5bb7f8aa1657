#include "common/ui/Appearance.h"
#include "console/ui/ConsoleProcess.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    return velmora::console::RunConsole();
}
