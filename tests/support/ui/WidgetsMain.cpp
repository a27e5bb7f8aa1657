#include "common/ui/Appearance.h"
#include "support/ui/Dialogs.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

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
    // Qt keeps its own settings, such as a file dialog's history, in the folder that it saw first: that of an
    // installation which a later dialog would make again after the installation has gone.
    const QTemporaryDir qtSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtSettings.path());
    const QApplication application(argc, argv);
    velmora::SetUpAppearance();
    velmora::test::MessageBoxes::WatchApplication();
    return RUN_ALL_TESTS();
}
