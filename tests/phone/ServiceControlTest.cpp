#include "platform/service/ServiceControl.h"

#include "phone/ui/ServiceControlDialog.h"
#include "support/Printers.h"
#include "support/Program.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

#include <QCheckBox>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>

#include <gmock/gmock.h>

#include <atomic>
#include <mutex>

namespace velmora::phone {
namespace {

using namespace test;

/// Answers as systemd does for the one unit "tesktapihub.service", and only to calls of the right signature.
class StandInSystemd : public QDBusVirtualObject
{
public:
    std::atomic<bool> running = false;
    std::atomic<bool> enabled = false;
    std::atomic<bool> authorised = true;

    // The thread that answers ends through QThread::wait, which the thread sanitizer cannot see; the lock that every
    // answer holds puts the last one before the end for it too.
    ~StandInSystemd() override { const std::lock_guard ended(m_answering); }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection& bus) override
    {
        const std::lock_guard answering(m_answering);
        return bus.send(Answer(call));
    }

private:
    QDBusMessage Answer(const QDBusMessage& call)
    {
        const QString method = call.member() + '(' + call.signature() + ')';
        const QString unitPath = "/org/freedesktop/systemd1/unit/ours";
        if (method == "LoadUnit(s)")
        {
            const bool ours = call.arguments()[0] == "tesktapihub.service";
            return call.createReply(QVariant::fromValue(QDBusObjectPath(ours ? unitPath : unitPath + "_not")));
        }
        if (method == "Get(ss)")
        {
            const QString state = call.arguments()[1] == "LoadState"
                                      ? (call.path() == unitPath ? "loaded" : "not-found")
                                      : (running ? "active" : "inactive");
            return call.createReply(QVariant::fromValue(QDBusVariant(state)));
        }
        if (method == "GetUnitFileState(s)")
            return call.createReply(enabled ? "enabled" : "disabled");

        if (!authorised)
            return call.createErrorReply(QDBusError::AccessDenied, "Access denied");
        if (method == "StartUnit(ss)" || method == "StopUnit(ss)")
            running = method.startsWith("Start");
        else if (method == "EnableUnitFiles(asbb)" || method == "DisableUnitFiles(asb)")
            enabled = method.startsWith("Enable");
        else
            return call.createErrorReply(QDBusError::UnknownMethod, method);
        return call.createReply();
    }

    std::mutex m_answering;
};

class Service : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WaitUntil([this] { return m_daemon.Output().contains(m_address); }));
        m_bus = QDBusConnection::connectToBus(m_address, "client");
    }

    void TearDown() override
    {
        QDBusConnection::disconnectFromBus("client");
        QDBusConnection::disconnectFromBus("systemd");
        m_systemdThread.quit();
        m_systemdThread.wait();
    }

    void StartSystemd()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, "systemd");
        ASSERT_TRUE(bus.registerVirtualObject("/org/freedesktop/systemd1", &m_systemd, QDBusConnection::SubPath));
        ASSERT_TRUE(bus.registerService("org.freedesktop.systemd1"));
        // A thread of its own answers while the client blocks.
        m_systemd.moveToThread(&m_systemdThread);
        m_systemdThread.start();
    }

    QTemporaryDir m_folder;
    QString m_address = "unix:path=" + m_folder.filePath("bus");
    Program m_daemon{
        "/usr/bin/dbus-daemon",
        {"--config-file=" + SourcePath("tests/phone/fixtures/bus.conf"), "--address=" + m_address, "--print-address"}};
    QDBusConnection m_bus{"none"};
    QThread m_systemdThread;
    StandInSystemd m_systemd;
    MessageBoxes m_boxes;
};

TEST_F(Service, SaysWhetherSystemdOrTheServerIsMissing)
{
    const QString noSystemd = "Управление сервером недоступно: на этом компьютере не работает systemd.";
    EXPECT_EQ(ThrownText([] { ServiceControl("tesktapihub", QDBusConnection("none")); }), noSystemd);
    EXPECT_EQ(ThrownText([this] { ServiceControl("tesktapihub", m_bus); }), noSystemd);

    StartSystemd();
    EXPECT_EQ(ThrownText([this] { ServiceControl("another", m_bus); }), "На локальном компьютере сервер не найден.");
}

TEST_F(Service, IsStartedStoppedAndEnabledFromItsDialog)
{
    StartSystemd();
    ServiceControl service("tesktapihub", m_bus);
    ServiceControlDialog dialog(nullptr, service);
    dialog.show();
    const auto shows = [&](const char* status) {
        return WaitUntil([&] { return Find<QLineEdit>(dialog, "status").text() == status; });
    };

    Click(dialog, "Запустить");
    EXPECT_TRUE(shows("Работает"));
    SaveScreenshot(dialog, "phone-service");
    Click(dialog, "Остановить");
    EXPECT_TRUE(shows("Остановлен"));

    m_systemd.authorised = false;
    Find<QCheckBox>(dialog, "autostart").click();
    dialog.accept();
    EXPECT_THAT(
        m_boxes.Take(),
        testing::ElementsAre("Ошибка (13) - не удалось изменить тип запуска сервера.\nОшибка доступа к менеджеру "
                             "управления компьютером. Требуются права администратора."));
    EXPECT_TRUE(dialog.isVisible());

    m_systemd.authorised = true;
    dialog.accept();
    EXPECT_TRUE(service.IsEnabled());
    service.SetEnabled(false);
    EXPECT_FALSE(service.IsEnabled());
}

} // namespace
} // namespace velmora::phone
