#include "tools/exchange/workbook/WorkbookImport.h"

#include "common/db/DbRecordset.h"
#include "support/DatabaseTest.h"
#include "support/DirectWorker.h"
#include "support/Support.h"
#include "tools/exchange/data/DataImport.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class WorkbookImportTest : public DatabaseTest
{
protected:
    /// Throws what the run throws.
    void Import(const QString& workbook, DirectWorker worker = {})
    {
        ImportData({.fileName = SourcePath("tests/support/workbooks/" + workbook),
                    .userId = 1,
                    .workbooks = std::make_shared<WorkbookImport>()},
                   worker);
    }

    /// Each row as its values joined by "|"; NULL as "NULL".
    std::vector<std::string> Rows(const QString& sql) const
    {
        std::vector<std::string> rows;
        for (const DbRecordset& row : Db().OpenRecordset(sql))
        {
            QStringList values;
            for (int field = 0; field < row.GetFieldCount(); ++field)
            {
                const DbValue value = row.GetValue(field);
                if (value.IsNull())
                    values << "NULL";
                else if (const auto* text = value.As<QString>())
                    values << *text;
                else if (const auto* date = value.As<DateTime>())
                    values << FormatDate(*date);
                else if (const auto* number = value.As<double>())
                    values << QString::number(*number);
                else
                    values << QString::number(*value.As<qint64>());
            }
            rows.push_back(values.join('|').toStdString());
        }
        return rows;
    }

    qint64 Count(const char* table) const { return Db().ScalarInt(QString("SELECT COUNT(*) FROM [%1]").arg(table)); }

    /// The rows of every table that a workbook can add to.
    qint64 AllRows() const
    {
        qint64 rows = 0;
        for (const char* table :
             {"enterprise", "department", "abonent", "ext", "operator", "zone", "zone_code", "zone_tariff", "tel_code",
              "company", "phonebook", "phonebook_phone", "phonebook_list", "phonebook_category", "operation"})
            rows += Count(table);
        return rows;
    }

    int LastOperation() const { return int(Db().ScalarInt("SELECT MAX([Id]) FROM [operation]")); }
};
VLM_ON_BOTH_ENGINES(WorkbookImportTest);

TEST_P(WorkbookImportTest, StoresSubscribersWithTheirExtensions)
{
    Import("abonent.xls");
    const int operation = LastOperation();
    EXPECT_THAT(Rows("SELECT [Name] FROM [operation] WHERE [Id] = " + QString::number(operation)),
                ElementsAre(QString("Импорт данных из файла '%1'")
                                .arg(SourcePath("tests/support/workbooks/abonent.xls"))
                                .toStdString()));

    // The row with column 1 empty is left out, and the row below it is read.
    EXPECT_THAT(
        Rows("SELECT e.[Name], d.[Name], a.[Name], a.[OperationId] FROM [abonent] a "
             "JOIN [department] d ON d.[Id] = a.[DepartmentId] JOIN [enterprise] e ON e.[Id] = d.[EnterpriseId] "
             "ORDER BY a.[Id]"),
        ElementsAre("ООО «Ромашка»|Бухгалтерия|Иванов Иван|" + std::to_string(operation),
                    "ООО «Ромашка»|Склад|Петрова Мария|" + std::to_string(operation),
                    "ООО «Ромашка»|Склад|Сидоров Олег|" + std::to_string(operation)));
    EXPECT_THAT(Rows("SELECT x.[Ext], v.[Name], a.[Name], x.[DateFrom], x.[Process], x.[Note] FROM [ext] x "
                     "JOIN [device] v ON v.[Id] = x.[DeviceId] JOIN [abonent] a ON a.[Id] = x.[AbonentId] "
                     "ORDER BY x.[Ext]"),
                ElementsAre("101|АТС|Иванов Иван|01.01.2026|1|главный", "102|АТС|Иванов Иван|01.01.2026|1|главный",
                            "103|АТС|Иванов Иван|01.01.2026|1|главный", "204|АТС|Петрова Мария|01.02.2026|1|"));

    // A second import finds every row and adds only its journal row.
    const qint64 rows = AllRows();
    Import("abonent.xls");
    EXPECT_EQ(AllRows(), rows + 1);
}

TEST_P(WorkbookImportTest, AFailingRowLeavesTheDatabaseAsItWas)
{
    const qint64 rows = AllRows();
    const std::pair<QString, QString> cases[] = {
        {"abonent-bad-date.xlsx", "Ячейка H4 листа 'data': '31.02.2026' не дата"},
        {"def-bad.xlsx", "Неправильный диапазон номеров: с '9100000' по '9099999'"},
        {"values.xlsx", "Неправильный формат файла."},
        {"wrong-sheets.xlsx", "Неправильный формат файла."},
    };
    for (const auto& [workbook, failure] : cases)
    {
        EXPECT_EQ(ThrownText([&, &workbook = workbook] { Import(workbook); }), failure);
        EXPECT_EQ(AllRows(), rows) << workbook.toStdString();
    }

    Db().Run("UPDATE [device] SET [Name] = 'Станция'");
    EXPECT_EQ(ThrownText([&] { Import("abonent.xls"); }), "Не найдено устройство 'АТС'");
    Db().Run("UPDATE [currency] SET [Name] = 'Rouble'");
    EXPECT_EQ(ThrownText([&] { Import("tariff.xlsx"); }), "Не найдена валюта 'Рубль'");
    EXPECT_EQ(AllRows(), rows);

    DirectWorker stopping;
    stopping.stopAfter = 2;
    EXPECT_THROW(Import("tel_code.xls", stopping), WorkStopped);
    EXPECT_EQ(AllRows(), rows);
}

TEST_P(WorkbookImportTest, StoresTariffsWithTheCodesOfTheirZones)
{
    // The settings may list several codes of the office; a new carrier takes the first.
    Db().Run("UPDATE [settings] SET [DefaultCountryCode] = '7, 8'");
    Import("tariff.xlsx");

    EXPECT_THAT(Rows("SELECT [Country_code], [IsActive], [Default] FROM [operator] WHERE [Name] = 'Межгород'"),
                ElementsAre("7|1|0"));
    // Empty variants stay NULL, so that such calls are priced by the tariff, not for nothing.
    EXPECT_THAT(Rows("SELECT z.[Name], c.[Name], p.[Name], t.[DateFrom], t.[Tariff], t.[SoftTariff], t.[NightTariff], "
                     "t.[SaturdayTariff], t.[SundayTariff], t.[HolidayTariff] FROM [zone_tariff] t "
                     "JOIN [zone] z ON z.[Id] = t.[ZoneId] JOIN [operator] o ON o.[Id] = z.[OperatorId] "
                     "JOIN [currency] c ON c.[Id] = t.[CurrencyId] JOIN [profile] p ON p.[Id] = t.[ProfileId] "
                     "WHERE o.[Name] = 'Межгород' ORDER BY z.[Name]"),
                ElementsAre("Москва|Рубль|Поминутный|01.01.2026|1.5|NULL|0.5|NULL|NULL|NULL",
                            "Регион|Рубль|Посекундный|01.01.2026|2.25|2|1|1.5|1.5|1"));
    EXPECT_THAT(
        Rows("SELECT z.[Name], c.[Full_code] FROM [zone_code] c JOIN [zone] z ON z.[Id] = c.[ZoneId] "
             "JOIN [operator] o ON o.[Id] = z.[OperatorId] WHERE o.[Name] = 'Межгород' "
             "ORDER BY z.[Name], c.[Full_code]"),
        ElementsAre("Москва|7495100", "Москва|7495101", "Москва|7495102", "Москва|77", "Регион|7812", "Регион|7813"));

    // Again: the tariffs are updated in place, and no code is added twice.
    const qint64 rows = AllRows();
    Db().Run("UPDATE [zone_tariff] SET [Tariff] = 9");
    Import("tariff.xlsx");
    EXPECT_EQ(AllRows(), rows + 1);
    EXPECT_EQ(Db().ScalarInt("SELECT COUNT(*) FROM [zone_tariff] WHERE [Tariff] <> 9"), 2);
}

TEST_P(WorkbookImportTest, StoresTelephoneCodesUnderTheLongestKnownCode)
{
    const qint64 codes = Count("tel_code");
    Import("tel_code.xls");
    EXPECT_THAT(Rows("SELECT [Full_code], [Country_code], [City_code], [Region_code], [CountryName], [CityName], "
                     "[RegionName], [IsMobile] FROM [tel_code] WHERE [OperationId] IS NOT NULL ORDER BY [Full_code]"),
                ElementsAre("70123|7|0123||Россия|Тест||1",
                            // Each code takes its parts from its own parent, not from the code before it.
                            "74951|7|495|1|Россия|Москва|Зеленоград|0", "74952|7|495|2|Россия|Москва|Зеленоград|0",
                            "74953|7|495|3|Россия|Москва|Тест|1", "79161|7|916|1|Россия|МТС|Химки|1",
                            // Its parent was stored by this run, which has not committed yet.
                            "791611|7|916|11|Россия|МТС|Химки|1"));
    // 991 has no known code to begin with.
    EXPECT_EQ(Count("tel_code"), codes + 6);
}

TEST_P(WorkbookImportTest, StoresRangesOfMobileNumbersAsCodes)
{
    Import("def.xlsx");
    const std::vector<std::string> made = {
        "791690|7|916|90|МТС|1",    "790312|7|903|12|Билайн|1", "790313|7|903|13|Билайн|1", "790314|7|903|14|Билайн|1",
        "790315|7|903|15|Билайн|1", "790316|7|903|16|Билайн|1", "790317|7|903|17|Билайн|1", "790318|7|903|18|Билайн|1",
        "790319|7|903|19|Билайн|1", "79032|7|903|2|Билайн|1"};
    const QString query = "SELECT [Full_code], [Country_code], [City_code], [Region_code], [RegionName], [Note] "
                          "FROM [tel_code] WHERE [Note] IN ('1', '2') ORDER BY [Id]";
    EXPECT_EQ(Rows(query), made);

    // A second import updates the same codes and marks them so.
    const qint64 codes = Count("tel_code");
    Import("def.xlsx");
    EXPECT_EQ(Count("tel_code"), codes);
    std::vector<std::string> updated = made;
    for (std::string& row : updated)
        row.back() = '2';
    EXPECT_EQ(Rows(query), updated);
}

TEST_P(WorkbookImportTest, StoresContactsWithTheirCompaniesAndNumbers)
{
    Import("phonebook.xlsx");
    // The last row of a company, or of a contact, gives its details.
    EXPECT_THAT(Rows("SELECT [Name], [Country], [City], [Address], [Note] FROM [company]"),
                ElementsAre("АО «Вектор»|Россия|Москва|ул. Мира, 5|вторая"));
    EXPECT_THAT(Rows("SELECT p.[Name], c.[Name], k.[Name], p.[JobTitle], p.[Ext], p.[RoomNo] FROM [phonebook] p "
                     "LEFT JOIN [company] c ON c.[Id] = p.[CompanyId] "
                     "LEFT JOIN [phonebook_category] k ON k.[Id] = p.[CategoryId] ORDER BY p.[Id]"),
                ElementsAre("Кузнецов Пётр|АО «Вектор»|Поставщики|Менеджер||", "Орлова Ида|NULL|NULL|||"));
    // A number typed as a number keeps all its digits; a row without a number adds none.
    EXPECT_THAT(Rows("SELECT p.[Name], n.[Country_code], n.[City_code], n.[Phone], n.[PhoneTypeId] "
                     "FROM [phonebook_phone] n JOIN [phonebook] p ON p.[Id] = n.[PhonebookId] ORDER BY n.[Id]"),
                ElementsAre("Кузнецов Пётр|7||4951234567|1", "Орлова Ида|7|812|2345678|1"));
    // The list is made, and the contact is not put on it.
    EXPECT_THAT(Rows("SELECT [Name] FROM [phonebook_list]"), ElementsAre("Клиенты"));
    EXPECT_THAT(Rows("SELECT [Id] FROM [phonebook_list_rel]"), IsEmpty());
}

} // namespace
} // namespace velmora::test
