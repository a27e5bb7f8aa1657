#include "common/db/SqlText.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"
#include "support/ui/Dialogs.h"
#include "support/ui/Widgets.h"
#include "tools/exchange/maintenance/ui/ClearCallsDialog.h"
#include "tools/exchange/maintenance/ui/CopyOperatorDialog.h"

#include <QDateEdit>

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class Maintenance : public DatabaseTest
{
protected:
    /// Each row as its values joined by "|".
    QStringList Rows(const QString& select, DbParams params = {}) const
    {
        QStringList rows;
        for (const DbRecordset& row : Db().OpenRecordset(select, params))
        {
            QStringList values;
            for (int field = 0; field < row.GetFieldCount(); ++field)
                values << SqlLiteral(row.GetValue(field));
            rows << values.join('|');
        }
        return rows;
    }

    /// All that the operator prices calls by, without the ids of its own rows.
    QStringList Prices(const QString& name) const
    {
        const QString tariff = "t.[CurrencyId], t.[ProfileId], t.[DateFrom], t.[Tariff], t.[SoftTariff], "
                               "t.[NightTariff], t.[SaturdayTariff], t.[SundayTariff], t.[HolidayTariff]";
        const QString codes = " FROM [zone] z JOIN [zone_code] c ON c.[ZoneId] = z.[Id]";
        QStringList rows;
        for (const QString& select : QStringList{
                 "SELECT [Name], [Day], [Month], [Year] FROM [holiday]", "SELECT [DateFrom], [Vat], [Note] FROM [vat]",
                 "SELECT z.[Name], " + tariff + " FROM [zone] z JOIN [zone_tariff] t ON t.[ZoneId] = z.[Id]",
                 "SELECT z.[Name], c.[Full_code], " + tariff + codes +
                     " LEFT JOIN [zone_code_tariff] t ON t.[ZoneCodeId] = c.[Id]"})
            rows << Rows(select + " WHERE [OperatorId] = (SELECT [Id] FROM [operator] WHERE [Name] = @Name)",
                         {{"@Name", name}});
        rows.sort();
        return rows;
    }

    MessageBoxes m_boxes;
};
VLM_ON_BOTH_ENGINES(Maintenance);

TEST_P(Maintenance, ClearsWholeDaysOfTheChosenTable)
{
    const std::pair<QStringList, QStringList> cases[] = {
        {{"period", "useFrom", "useTo"}, {"1", "4"}},
        {{"period", "useFrom"}, {"1"}},
        {{"period", "useTo"}, {"4"}},
        {{"period", "useFrom", "allCalls"}, {}},
    };
    const FakeClock clock(At("2024-05-16 14:30:00"));
    for (const QString table : {"cti_call", "pbx_call"})
    {
        for (const auto& [clicks, left] : cases)
        {
            Db().Run(QString("DELETE FROM [%1]; INSERT INTO [%1] ([Duration], [CallDate], [CallTime]) VALUES "
                             "(1, '2024-05-14', '23:59:59'), (2, '2024-05-15', '00:00:00'), "
                             "(3, '2024-05-16', '23:59:59'), (4, '2024-05-17', '00:00:00')")
                         .arg(table));
            ClearCallsDialog dialog(nullptr, table);
            Find<QDateEdit>(dialog, "dateFrom").setDate({2024, 5, 15});
            for (const QString& button : clicks + QStringList{"OK"})
                Click(dialog, button);
            EXPECT_EQ(Rows(QString("SELECT [Duration] FROM [%1] ORDER BY 1").arg(table)), left)
                << clicks.join(' ').toStdString();
        }
    }
}

TEST_P(Maintenance, APeriodWithoutEndsClearsNothing)
{
    Db().Run("INSERT INTO [pbx_call] ([CallDate]) VALUES ('2024-05-15')");
    ClearCallsDialog dialog(nullptr, "pbx_call");
    dialog.show();
    Click(dialog, "period");
    SaveScreenshot(dialog, "clear-calls");
    Click(dialog, "OK");

    EXPECT_THAT(m_boxes.Take(), ElementsAre("Не задан период!"));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_THAT(Rows("SELECT [Id] FROM [pbx_call]"), SizeIs(1));
}

TEST_P(Maintenance, CopiesAnOperatorWholeOrNotAtAll)
{
    Db().Run(R"(
        INSERT INTO [holiday] ([OperatorId], [Name], [Day], [Month]) VALUES (1, 'День Победы', 9, 5), (2, 'Чужой', 24, 8);
        INSERT INTO [zone_code_tariff] ([ZoneCodeId], [CurrencyId], [ProfileId], [DateFrom], [Tariff], [NightTariff])
        VALUES (3, 3, 2, '2024-01-01', 0.125, 0);
        CREATE UNIQUE INDEX [no_second_tariff] ON [zone_code_tariff] ([Tariff]))");
    const QStringList prices = Prices("Ростелеком");
    CopyOperatorDialog dialog(nullptr);
    dialog.show();
    const auto copyAs = [&](const QString& name) {
        Type(dialog, "newName", name);
        Click(dialog, "OK");
        return m_boxes.Take();
    };

    EXPECT_THAT(copyAs(" "), ElementsAre("Введите новое имя оператора."));
    EXPECT_THAT(copyAs("Укртелеком"), SizeIs(1));
    EXPECT_THAT(copyAs("Д'Артаньян"), SizeIs(1));
    EXPECT_THAT(Rows("SELECT [Id] FROM [operator]"), SizeIs(2));
    SaveScreenshot(dialog, "copy-operator");

    Db().Run("DELETE FROM [operator] WHERE [Id] = 2; DROP INDEX [no_second_tariff]");
    Choose(dialog, "source", "Укртелеком");
    EXPECT_THAT(copyAs("Д'Артаньян"), ElementsAre("Не найден оператор."));

    Choose(dialog, "source", "Ростелеком");
    EXPECT_THAT(copyAs("Д'Артаньян"), SizeIs(0));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(Prices("Д'Артаньян"), prices);
    EXPECT_EQ(Prices("Ростелеком"), prices);
    EXPECT_THAT(Rows("SELECT [Country_code], [IsActive], [Default], [Note] IS NULL FROM [operator] ORDER BY [Id]"),
                ElementsAre("'7'|1|1|0", "'7'|1|0|1"));
}

} // namespace
} // namespace velmora::test
