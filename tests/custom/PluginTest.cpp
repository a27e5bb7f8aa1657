#include "custom/CustomPlugin.h"
#include "phone/Journal.h"
#include "phone/support/ScriptedServer.h"
#include "phone/support/TestClient.h"
#include "setup/schema/Schema.h"
#include "support/DatabaseTest.h"
#include "support/Support.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"

#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>

namespace velmora {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;
using Page = CustomPlugin::FilterPage;

class Plugin : public DatabaseTest
{
protected:
    Plugin() { setup::Schema::CustomerPlugin().Apply(Db()); }

    static phone::CCtiCall CallFrom(const char* cityCode)
    {
        CallEvent event = CallEvent::Ringing();
        event.params = {{cti::param::CityCode, cityCode}};
        phone::CCtiCall call;
        call.UpdateFromTelegram(event.ToTelegram(), {});
        return call;
    }

    static QStringList Pairs(const std::optional<FilterConditionList>& note)
    {
        QStringList pairs;
        for (const FilterCondition& pair : note.value())
            pairs << pair.field + '=' + pair.value;
        return pairs;
    }
};
VLM_ON_BOTH_ENGINES(Plugin);

TEST_P(Plugin, ANoteOffersTheAreaOfTheCityCodeAndReplacesAnEarlierOne)
{
    const CustomPlugin plugin(Db());
    phone::CCtiCall call = CallFrom("812");

    OnDialog([](QDialog& dialog) {
        Type(dialog, "code", "7801");
        auto& comments = Find<QComboBox>(dialog, "standardComment");
        emit comments.textActivated(comments.itemText(2));
        SaveScreenshot(dialog, "plugin-comment");
        dialog.accept();
    });
    EXPECT_THAT(
        Pairs(plugin.TakeCallNote(call)),
        ElementsAre("UserCode=7801", "UserAreaId=3", "UserAreaName=Санкт-Петербург", "UserComment=Новый заказ"));

    call.SetCustomField("UserAreaId", "1");
    call.SetCustomField("UserAreaName", "Москва");
    OnDialog([](QDialog& dialog) { dialog.accept(); });
    EXPECT_TRUE(plugin.TakeCallNote(call));
    OnDialog([](QDialog& dialog) { Type(dialog, "code", "cancelled"); });
    EXPECT_EQ(plugin.TakeCallNote(call), std::nullopt);

    const DbRecordset stored = Db().OpenRecordset("SELECT * FROM [cti_call]");
    ASSERT_EQ(stored.GetRecordCount(), 1);
    EXPECT_EQ(stored.GetString("GUID"), call.GetGuid());
    EXPECT_EQ(stored.GetString("UserCode"), "");
    EXPECT_EQ(stored.GetInt("UserAreaId"), 1);
}

TEST_P(Plugin, ANoteThatCannotBeStoredKeepsItsDialogOpen)
{
    MessageBoxes boxes;
    OnDialog([&](QDialog& dialog) {
        Db().Run("ALTER TABLE [cti_call] RENAME TO [away]");
        dialog.accept();
        EXPECT_EQ(boxes.Take().size(), 1);
        EXPECT_TRUE(dialog.isVisible());
        Db().Run("ALTER TABLE [away] RENAME TO [cti_call]");
        dialog.accept();
    });
    EXPECT_THAT(Pairs(CustomPlugin(Db()).TakeCallNote(CallFrom("'"))),
                ElementsAre("UserCode=", "UserAreaId=-1", "UserAreaName=", "UserComment="));
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [cti_call] WHERE [UserAreaId] IS NULL"), 1);
}

TEST_P(Plugin, AFilterPageFindsItsTextsLiterallyAndComesBackWithThem)
{
    Db().Run(R"(INSERT INTO [cti_call] ([GUID], [CallDateTime], [UserCode], [UserAreaId], [Note]) VALUES
        ('wanted', '2026-12-01', 'О''К', 1, 'Скидка 5%'), ('other note', '2026-12-01', 'О''К', 1, 'Скидка 50'),
        ('other area', '2026-12-01', 'О''К', 2, 'Скидка 5%'), ('other code', '2026-12-01', 'О''Кей', 1, 'Скидка 5%'))");
    const LoggedOnSettings settings;
    const CustomPlugin plugin(Db());

    for (const Page page : {Page::CtiDesk, Page::PhoneJournal})
    {
        FilterConditionList conditions;
        {
            QWidget host;
            ASSERT_TRUE(plugin.CreateFilterPage(page, host));
            Type(host, "userCode", " О'К ");
            Find<QComboBox>(host, "userArea").setCurrentText("Москва");
            Find<QPlainTextEdit>(host, "userNote").setPlainText("СКИДКА 5%\n");
            conditions = plugin.GetFilterValues(page);
        }
        EXPECT_THAT(plugin.GetFilterValues(page), IsEmpty()) << "its window is gone";

        QStringList sql, descriptions;
        for (const FilterCondition& condition : conditions)
        {
            sql << condition.ToSql();
            descriptions << condition.displayText;
        }
        EXPECT_THAT(descriptions, ElementsAre("ИНН: О'К", "Область: Москва", "Примечание: СКИДКА 5%"));
        const QString table = page == Page::CtiDesk ? "cti_call" : "cti_call_vw";
        EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM " + table + " WHERE " + sql.join(" AND ")), 1);

        QWidget host;
        plugin.CreateFilterPage(page, host);
        EXPECT_EQ(plugin.GetFilterValues(page), conditions);
    }

    const phone::CallPtr call = phone::Journal(Db(), settings).Find({.comment = "50"})->at(0);
    EXPECT_EQ(call->GetCustomField("UserCode"), "О'К");
    EXPECT_EQ(call->GetCustomField("UserAreaId"), "1");
    EXPECT_EQ(call->GetCustomField("UserAreaName"), "Москва");
}

TEST(PluginLoader, SaysNothingWithoutAPluginAndLoadsNoneFromElsewhere)
{
    const TestInstallation installation;
    const QString stray = installation.TempPath("Stray.so");
    ASSERT_TRUE(QFile::copy(ProgramPath("Custom/VLMCustPlug.so"), stray));

    for (const QString& name :
         {QString(), QString("Missing.so"), stray, QDir(ProgramPath("Custom")).relativeFilePath(stray)})
    {
        installation.Db().Run("DELETE FROM [config]; "
                              "INSERT INTO [config] ([ParamName], [ParamValue]) VALUES ('CustomDllName', @Name)",
                              {{"@Name", name}});
        const CustomPlugin plugin(installation.Db());
        QWidget host;
        EXPECT_FALSE(plugin.TakesCallNotes()) << name.toStdString();
        EXPECT_FALSE(plugin.CreateFilterPage(Page::CtiDesk, host));
        EXPECT_THAT(plugin.GetFilterValues(Page::CtiDesk), IsEmpty());
    }
}

} // namespace
} // namespace velmora
