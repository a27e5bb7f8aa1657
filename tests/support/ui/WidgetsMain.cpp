#include "common/ui/Appearance.h"
#include "support/ui/Dialogs.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("VELMORA_TEST_PLATFORM", "offscreen").toUtf8());
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    velmora::test::MessageBoxes::WatchApplication();
    return RUN_ALL_TESTS();
}
