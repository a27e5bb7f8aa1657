#include "common/ui/Appearance.h"
#include "support/ui/Dialogs.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <iostream>

namespace {

/// The offscreen platform remarks on everything that only a window manager does.
void ShowUnlessOffscreenRemark(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        std::cerr << qFormatLogMessage(type, context, message).toStdString() << std::endl;
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("VELMORA_TEST_PLATFORM", "offscreen").toUtf8());
    qInstallMessageHandler(ShowUnlessOffscreenRemark);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    velmora::test::MessageBoxes::WatchApplication();
    return RUN_ALL_TESTS();
}
