#include "common/app/AppEnvironment.h"
#include "console/ui/ConsoleProcess.h"
#include "console/ui/ConsoleWindow.h"
#include "support/CallServerRig.h"
#include "support/Printers.h"
#include "support/TestInstallation.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/base/OfficeSettings.h"
#include "tools/pipeline/sources/FarEnds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>

namespace velmora::test {
namespace {

using namespace console;
using testing::ElementsAre;

constexpr const char* ConnectionSettings = "Параметры подключения к АТС";
constexpr const char* CallProcessing = "Параметры обработки звонков";
constexpr const char* Status = "Статус соединения с АТС";

QString TextOf(QWidget& window, const QString& label)
{
    return Find<QLabel>(window, label).text();
}

/// The real panel against a real service.
class Console : public testing::Test
{
protected:
    void SetUp() override { RemoveShippedConnection(); }
    void TearDown() override { EXPECT_THAT(m_boxes.Take(), testing::IsEmpty()); }

    void StartService() { m_service.emplace(); }
    void StartPanel()
    {
        ASSERT_TRUE(LogonToDatabase(m_environment));
        m_window.emplace(m_environment);
        m_window->StartServer();
    }

    /// An item of the tray menu, or of one of its submenus.
    QAction& Item(const QString& text, const QString& submenu = {}) const
    {
        const auto find = [](const QMenu& menu, const QString& title) -> QAction& {
            for (QAction* action : menu.actions())
            {
                if (action->text() == title)
                    return *action;
            }
            throw std::runtime_error("no menu item " + title.toStdString());
        };
        const QMenu& menu = *m_window->findChild<TrayMenu*>();
        return find(submenu.isEmpty() ? menu : *find(menu, submenu).menu(), text);
    }

    /// Chooses the item and drives the window that it opens.
    void With(QAction& item, const std::function<void(QDialog&)>& drive)
    {
        bool isDriven = false;
        ExpectDialog([](QDialog&) { return true; },
                     [&](QDialog& dialog) {
                         const auto finish = qScopeGuard([&] { isDriven = true; });
                         drive(dialog);
                     });
        item.trigger();
        ASSERT_TRUE(WaitUntil([&] { return isDriven; }));
    }
    QDialog& Open(QAction& item)
    {
        QDialog* window = nullptr;
        With(item, [&](QDialog& dialog) { window = &dialog; });
        if (window == nullptr)
            throw std::runtime_error("The item opened no window");
        return *window;
    }

    VLMProfile Profile(const VLMDevice& device) const
    {
        VLMProfile profile;
        profile.Init(m_installation.DataDir() + QString("device/test00%1.ini").arg(device.id));
        profile.SetSection(DeviceSection);
        return profile;
    }
    static VLMDevice Row(VLMDevice device)
    {
        device.Load(device.id);
        return device;
    }

    TestInstallation m_installation;
    MessageBoxes m_boxes;
    TcpExchange m_exchange;
    std::optional<RunningService> m_service;
    CAppEnvironment m_environment;
    std::optional<ConsoleWindow> m_window;
};

TEST_F(Console, ShowsWhatTheExchangeSendsAsTheDatabaseHasIt)
{
    AddTcpConnection("Главный офис", m_exchange.Port());
    AddFolderConnection("Склад");
    StartService();
    m_exchange.Accept();
    StartPanel();
    ASSERT_TRUE(WaitUntil([&] { return m_window->State() == TrayState::Working; }));
    QDialog& status = Open(Item(Status, "Главный офис"));
    QDialog& terminal = Open(Item("Терминал", "Главный офис"));
    Item(Status, "Главный офис").trigger();
    EXPECT_EQ(m_window->findChildren<QDialog*>().size(), 2);

    m_exchange.Send(PlainLines(0, 10));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(status, "totalCount") == "10"; }));
    m_exchange.Send(PlainLines(10, 20) + PlainLines(0, 1));
    const QString lines = QString(PlainLines(0, 30) + PlainLines(0, 1)).remove(u'\r').chopped(1);
    EXPECT_TRUE(WaitUntil([&] { return Find<QPlainTextEdit>(terminal, "text").toPlainText() == lines; }));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(status, "notSavedCount") == "1"; }));
    const double cost =
        m_installation.Db().OpenRecordset("SELECT SUM([CostKopecks] + [VatKopecks]) FROM [pbx_call]").GetDouble(0) /
        100;
    EXPECT_EQ(StoredCalls(), 30);
    EXPECT_EQ(TextOf(status, "longDistanceCount"), "30");
    EXPECT_EQ(TextOf(status, "totalDuration"), "01:00:00");
    EXPECT_EQ(TextOf(status, "totalCost"), FormatCost(cost));
    EXPECT_EQ(status.windowTitle(), "Статус - Главный офис");
    SaveScreenshot(status, "console-status");
    SaveScreenshot(terminal, "console-terminal");
    SaveScreenshot(*m_window, "console-menu");

    Click(status, "Сброс");
    EXPECT_EQ(TextOf(status, "totalCount"), "0");

    const QPointer openTerminal(&terminal);
    m_exchange.HangUp();
    Item("Стоп").trigger();
    EXPECT_TRUE(WaitUntil([&] { return !openTerminal && TextOf(status, "status") == "Нет связи"; }));
    EXPECT_EQ(m_window->State(), TrayState::NotConnected);
    EXPECT_EQ(Find<QLabel>(*m_window, "state").text(), "Сервер не запущен");
    EXPECT_FALSE(Item(Status, "Склад").isEnabled());

    // Refused for as long as the old connections are ending.
    EXPECT_TRUE(WaitUntil([&] { return Item("Запуск").trigger(), m_boxes.Take().isEmpty(); }));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(status, "status") == "Online"; }));
}

TEST_F(Console, ShowsALongErrorLogAndClearsItOnlyWhenAllowed)
{
    const VLMDevice device = AddTcpConnection("Офис", FreePort());
    const QString logFile = m_installation.DataDir() + QString("ErrorLog/Errors_%1.txt").arg(device.id);
    WriteFile(logFile, QByteArray("an old entry\r\n").repeated(1000));
    StartService();
    StartPanel();
    QDialog& status = Open(Item(Status));
    ASSERT_TRUE(WaitUntil(
        [&] { return TextOf(status, "errorCount") == "1" && TextOf(status, "status").startsWith("Ошибка"); }));
    EXPECT_EQ(m_window->State(), TrayState::Problem);

    With(Item("Список подключений к АТС"), [](QDialog& dialog) {
        const QTreeWidgetItem& row = *Find<QTreeWidget>(dialog, "connections").topLevelItem(0);
        EXPECT_EQ(row.text(0), "Офис");
        EXPECT_EQ(row.text(1), "Ошибка инициализации.\nВыполняется попытка подключиться...");
        EXPECT_EQ(row.text(3), "1");
        SaveScreenshot(dialog, "console-list");
    });
    With(Item("Открыть протокол ошибок"), [](QDialog& dialog) {
        auto& text = Find<QPlainTextEdit>(dialog, "text");
        EXPECT_EQ(text.toPlainText().count("an old entry\n"), 1000);
        EXPECT_TRUE(text.toPlainText().contains("Источник: TcpDataSource"));
        text.moveCursor(QTextCursor::End);
        SaveScreenshot(dialog, "console-errors");
    });

    for (const auto answer : {QMessageBox::No, QMessageBox::Yes})
    {
        m_boxes.Answer(answer);
        Item("Очистить протокол ошибок").trigger();
        EXPECT_THAT(m_boxes.Take(), ElementsAre("Очистить протокол ошибок для устройства 'Офис' ?"));
        EXPECT_EQ(ReadWholeFile(logFile).isEmpty(), answer == QMessageBox::Yes);
    }
}

TEST_F(Console, MovesAConnectionFromASerialPortToTcpWithAnotherTemplate)
{
    const ComSettings serial{
        .portName = "/dev/serial/by-id/unplugged", .baudRate = 115200, .parity = ComSettings::Parity::Odd};
    const VLMDevice device = AddConnection("Офис", ConnectionType::Com, serial);
    WriteFile(m_installation.DataDir() + "config/Зенит/ZX 2.5[1.0].ini", ReadWholeFile(device.ConfigFile()));
    WriteFile(m_installation.DataDir() + "config/Зенит/ZX 3.1.ini", "");
    QFile::remove(device.ConfigFile());
    StartService();
    StartPanel();

    // Neither the port nor the model is in its list any more.
    With(Item(ConnectionSettings), [](QDialog& dialog) { Click(dialog, "OK"); });
    With(Item(CallProcessing), [](QDialog& dialog) { Click(dialog, "OK"); });
    VLMProfile profile = Profile(device);
    EXPECT_EQ(ComSettings::Load(profile), serial);
    EXPECT_EQ(Row(device), device);

    With(Item(CallProcessing), [&](QDialog& dialog) {
        Choose(dialog, "vendor", "Зенит");
        EXPECT_EQ(Find<QComboBox>(dialog, "model").itemText(1), "ZX 3.1");
        Choose(dialog, "version", "1.0");
        Type(dialog, "minCost", "0,1");
        Find<QSpinBox>(dialog, "noDataTimeout").setValue(9);
        Click(dialog, "OK");
        EXPECT_THAT(m_boxes.Take(),
                    ElementsAre("Параметр \"Переподключаться, если нет данных\" не может быть меньше 10 мин."));
        Find<QSpinBox>(dialog, "noDataTimeout").setValue(10);
        SaveScreenshot(dialog, "console-processing");
        Click(dialog, "OK");
    });
    With(Item(ConnectionSettings), [&](QDialog& dialog) {
        Click(dialog, "TCP/IP");
        EXPECT_FALSE(Find<QComboBox>(dialog, "portName").isEnabled());
        Find<QSpinBox>(dialog, "port").setValue(m_exchange.Port());
        SaveScreenshot(dialog, "console-connection");
        Click(dialog, "OK");
    });

    m_exchange.Accept();
    m_exchange.Send(PlainLines(0, 3));
    EXPECT_TRUE(WaitUntil([] { return StoredCalls() == 3; }));
    profile = Profile(device);
    EXPECT_EQ(profile.GetParam("Protocol"), "TCP");
    EXPECT_EQ(ComSettings::Load(profile), serial);
    EXPECT_TRUE(Row(device).ConfigFile().endsWith("Зенит/ZX 2.5[1.0].ini"));
    EXPECT_EQ(Row(device).logDir, "#APP#logs/#PBX_NAME#");
    With(Item(ConnectionSettings), [&](QDialog& dialog) {
        EXPECT_TRUE(Find<QAbstractButton>(dialog, "tcp").isChecked());
        EXPECT_EQ(Find<QSpinBox>(dialog, "port").value(), m_exchange.Port());
    });
    With(Item(CallProcessing), [](QDialog& dialog) {
        EXPECT_EQ(Find<QComboBox>(dialog, "version").currentText(), "1.0");
        EXPECT_EQ(Find<QLineEdit>(dialog, "minCost").text(), "0,1");
    });
}

TEST_F(Console, TheConnectionDialogStaysOpenForEqualFoldersAndForAFailedSave)
{
    const VLMDevice device = AddFolderConnection("Склад");
    StartService();
    StartPanel();
    With(Item(ConnectionSettings), [&](QDialog& dialog) {
        Type(dialog, "inDir", "cdr.d/in/*.csv");
        for (const QString& same : {QString("CDR.d\\In\\"), m_installation.DataDir() + "cdr.d/in"})
        {
            Type(dialog, "workDir", same);
            Click(dialog, "OK");
            EXPECT_THAT(m_boxes.Take(), ElementsAre("Входящий, рабочий и исходящий каталоги должны быть разными!"));
        }

        Type(dialog, "workDir", "cdr.d/work");
        const QString path = Profile(device).FileName();
        QFile::rename(path, path + ".away");
        Click(dialog, "OK");
        EXPECT_THAT(m_boxes.Take(), ElementsAre(QString("Ошибка чтения профайла '%1'").arg(path)));
        ASSERT_TRUE(dialog.isVisible());
        QFile::rename(path + ".away", path);
        Click(dialog, "OK");
    });
    EXPECT_EQ(Profile(device).GetParam("FileWorkDir"), "cdr.d/work");
}

TEST_F(Console, IsRefusedByNameUntilTheOtherPanelIsKilled)
{
    AddFolderConnection("Склад");
    StartService();
    Program first("VLMConsole", {}, {"QT_QPA_PLATFORM=offscreen"});
    // A wrong password finds out whether the seat is taken, without taking it.
    const auto isTaken = [] {
        return ThrownText([] { ServerControl().StartServer("admin", "?"); }) != WrongPasswordText;
    };
    ASSERT_TRUE(WaitUntil(isTaken));

    StartPanel();
    EXPECT_THAT(
        m_boxes.Take(),
        ElementsAre("К серверу уже подключен пользователь admin. Несколько подключений одновременно не допускаются."));
    EXPECT_EQ(m_window->State(), TrayState::NotConnected);
    EXPECT_EQ(Find<QLabel>(*m_window, "state").text(), "Нет связи с сервером");
    EXPECT_TRUE(isTaken());

    first.Kill();
    Item("Запуск").trigger();
    EXPECT_NE(m_window->State(), TrayState::NotConnected);

    m_service->Kill();
    ASSERT_TRUE(WaitUntil([&] { return m_window->State() == TrayState::NotConnected; }));
    StartService();
    Item("Запуск").trigger();
    EXPECT_TRUE(Item("Стоп").isEnabled());
}

TEST_F(Console, SavesAPrefixAloneAndTheAutomaticLogon)
{
    StartPanel();
    EXPECT_THAT(
        m_boxes.Take(),
        ElementsAre(
            "Не удалось запустить сервер. Проверьте параметры сервера и повторите попытку.\nСообщение об ошибке: "
            "Не найдено ни одного конфигурационного файла для подключения к устройствам."));

    With(Item("Параметры программы"), [](QDialog& dialog) {
        SaveScreenshot(dialog, "console-parameters");
        Find<QCheckBox>(dialog, "autologon").setChecked(false);
        Click(dialog, "OK");
    });
    EXPECT_THAT(m_boxes.Take(), testing::IsEmpty());
    EXPECT_FALSE(m_environment.DbProfile().GetBoolParam("Autologon"));
    EXPECT_FALSE(m_environment.DbProfile().GetParam("Password").isEmpty());

    With(Item("Параметры программы"), [](QDialog& dialog) {
        Type(dialog, "longDistancePrefix", "8,98");
        Click(dialog, "OK");
    });
    EXPECT_THAT(m_boxes.Take(), ElementsAre("Перезапустите программу для применения новых настроек."));
    EXPECT_EQ(OfficeSettings::Load(m_installation.Db()).longDistancePrefix, "8,98");
}

} // namespace
} // namespace velmora::test
