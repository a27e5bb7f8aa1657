#include "desk/properties/ui/PropertyWindow.h"

#include "desk/SampleCalls.h"
#include "desk/properties/CallProperties.h"
#include "support/DatabaseTest.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/base/VLMProfile.h"

#include <QFile>
#include <QPrinter>
#include <QTabBar>
#include <QTextEdit>

namespace velmora::desk {
namespace {

using namespace test;
using testing::HasSubstr;

class PropertyWindow : public DatabaseTest
{
protected:
    enum Tab
    {
        Common,
        Destination,
        Tariff,
        Errors,
    };

    PropertyWindow()
    {
        AddSampleCalls(Db());
        m_window.show();
    }

    std::string Page(int callId, Tab tab)
    {
        m_window.OnRecordChanged(callId);
        Find<QTabBar>(m_window, "tabs").setCurrentIndex(tab);
        SaveScreenshot(m_window, QString("properties-%1-%2").arg(callId).arg(tab));
        return Find<QTextEdit>(m_window, "page").toPlainText().toStdString();
    }

    void AddError(int severity, const QString& message, const QString& param = {})
    {
        Db().Run(
            "INSERT INTO [pbx_call_error] ([PbxCallId], [SeverityId], [SourceName], [Message], [Param], [DTStamp]) "
            "VALUES (3, @Severity, 'Тарификатор', @Message, @Param, '2024-03-01 00:00:05')",
            {{"@Severity", severity}, {"@Message", message}, {"@Param", param}});
    }

    VLMProfile m_profile;
    CPropertyWindow m_window{nullptr, m_profile, PbxPropertyTabs()};
};
VLM_ON_BOTH_ENGINES(PropertyWindow);

TEST_P(PropertyWindow, ShowsACallWithItsContactAndPrice)
{
    Db().Run(R"(
        INSERT INTO [zone] ([Id], [OperatorId], [Name]) VALUES (900, 1, 'Сибирь');
        INSERT INTO [zone_code] ([Id], [ZoneId], [Full_code]) VALUES (9000, 900, '739');
        INSERT INTO [pbx_call_info] VALUES (1, 1, 9000, 0, 4, 1, 3, 0.125, 1.5, 0, 120);
    )");
    EXPECT_THAT(Page(1, Common), HasSubstr("Дата и время: 10.03.2023 09:00:00\nВнутренний номер: 101\n\n"
                                           "Предприятие: Завод\nОтдел: Продажи\nСотрудник: Борисов\n\n"
                                           "Страна: (7) Россия\nГород: (3952) Иркутск\n"));
    EXPECT_THAT(Page(2, Common), HasSubstr("Продолжительность: 01:00:01\nОжидание: 00:00\nСтоимость: 1,5000\n"
                                           "Налог: 0,2500\nИтого: 1,7500\n"));
    EXPECT_THAT(Page(1, Destination), HasSubstr("Компания: ООО Ромашка\nАдрес: \nГород: Иркутск\n"));
    EXPECT_THAT(Page(1, Tariff), HasSubstr("Протарифицированная продолжительность: 02:00\n\n"
                                           "Тариф: 0,1250 USD/мин (Ночное время)\nКурс: 90,0000 (от 01.01.1990)\n"
                                           "За соединение: 0,0000\nМножитель: 1,5000\n\n"
                                           "Тарифная зона: Сибирь\nИспользуемый тариф: тариф на зону\n"));
}

TEST_P(PropertyWindow, TotalsTheCostAndTaxAsTheyAreShown)
{
    // The row shows 17,78 + 3,56 = 21,34.
    Db().Run("UPDATE [pbx_call] SET [Cost] = 17.775, [VatAmount] = 3.555 WHERE [Id] = 1");
    setup::CountCallKopecks(Db());
    EXPECT_THAT(Page(1, Common), HasSubstr("Стоимость: 17,7750\nНалог: 3,5550\nИтого: 21,3400\n"));
}

TEST_P(PropertyWindow, SaysWhatACallLacks)
{
    for (const Tab tab : {Common, Destination, Tariff})
        EXPECT_EQ(Page(-1, tab), "");
    EXPECT_THAT(Page(5, Common), HasSubstr("Направление: Внутренний"));
    EXPECT_EQ(Page(5, Destination), "нет данных\n");
    EXPECT_EQ(Page(5, Errors), "нет ошибок\n");
    // Call 3 failed while it was priced; call 4 is an incoming one.
    Db().Run("INSERT INTO [pbx_call_info] VALUES (3, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0), (4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0)");
    for (const int callId : {3, 4, 5})
        EXPECT_EQ(Page(callId, Tariff), "Звонок не протарифицирован, см. \"Ошибки\"\n") << callId;

    AddError(2, "Тариф не найден", "49305");
    AddError(0, "Без заголовка");
    EXPECT_EQ(Page(3, Errors), "[01.03.2024 00:00:05]\nОшибка: Тариф не найден\nИсточник: Тарификатор\n"
                               "Параметры: 49305\n\nБез заголовка\nИсточник: Тарификатор\n\n");
}

TEST_P(PropertyWindow, PrintsALongPageOnSeveralSheets)
{
    AddError(3, QString("строка\n").repeated(200));
    Page(3, Errors);
    QPrinter printer;
    printer.setOutputFileName(Installation().TempPath("page.pdf"));
    m_window.Print(printer);

    QFile pdf(printer.outputFileName());
    ASSERT_TRUE(pdf.open(QFile::ReadOnly));
    EXPECT_GT(pdf.readAll().count("/Type /Page\n"), 1);
}

TEST_P(PropertyWindow, HidesBehindAnotherWindowUnlessPinnedAndKeepsItsSize)
{
    const auto activate = [](QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(WaitUntil([&] { return window.isActiveWindow(); }));
    };
    QWidget grid;
    activate(m_window);
    Click(m_window, "pin");
    activate(grid);
    EXPECT_TRUE(m_window.isVisible());

    activate(m_window);
    m_window.resize(640, 480);
    Click(m_window, "pin");
    activate(grid);
    EXPECT_FALSE(m_window.isVisible());
    EXPECT_EQ(CPropertyWindow(nullptr, m_profile, PbxPropertyTabs()).size(), QSize(640, 480));
}

} // namespace
} // namespace velmora::desk
