#include "common/ui/Appearance.h"
#include "phone/ui/RunClient.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    return velmora::phone::RunClient();
}
