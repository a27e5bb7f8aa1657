#include "desk/query/CallQuery.h"

#include "desk/SampleCalls.h"
#include "desk/query/SavedFilters.h"
#include "support/DatabaseTest.h"
#include "support/FakeClock.h"

namespace velmora::desk {
namespace {

using test::At;
using test::Integers;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct FilterCase
{
    const char* filter;
    QList<int> calls;
    const char* description;
};

class CallQuery : public test::DatabaseTest
{
protected:
    CallQuery() { test::AddSampleCalls(Db()); }

    QList<int> Calls() { return Integers(Db(), m_query.GetSelectSql()); }

    void ExpectCalls(std::initializer_list<FilterCase> cases)
    {
        for (const auto& [filter, calls, description] : cases)
        {
            SCOPED_TRACE(filter);
            m_query.Reset();
            m_query.ReadFilterText(filter);
            EXPECT_EQ(Calls(), calls);
            EXPECT_EQ(m_query.GetDescription(), description);
            EXPECT_EQ(Db().ScalarInt(m_query.GetTotalsSql()), calls.size());
            EXPECT_EQ(Db().OpenRecordset(m_query.GetGraphSql()).GetRecordCount(), calls.size());
        }
    }

    /// A Sunday.
    test::FakeClock m_clock{At("2024-03-03 19:00:00")};
    CCallQuery m_query{"pbx_call"};
};
VLM_ON_BOTH_ENGINES(CallQuery);

TEST_P(CallQuery, SelectsByEveryCriterionAndNeverDoublesACall)
{
    ExpectCalls({
        {"", {5, 4, 3, 2, 1}, "Все записи"},
        {R"(ENTERPRISE_ID: "100"; ENTERPRISE_NAME: "Завод")", {3, 2, 1}, "Предприятие: Завод"},
        {R"(COST: "10"; DEPARTMENT_ID: "110")", {1}, "Отдел: \r\nСтоимость: >= 10,00"},
        {R"(ABONENT_ID: "122")", {4}, "Абонент: "},
        {R"(CALL_DIRECTION: "1,3"; CALL_DIRECTION_DESCR: "А, Б")", {5, 4}, "Направление: А, Б"},
        {R"(CALL_CATEGORY: "3"; CALL_TYPE: "")", {4, 1}, "Категория звонка: "},
        {R"(CALL_TYPE: "1,2")", {3}, "Тип звонка: "},
        {R"(DURATION: "3601")", {2}, "Продолжительность: >= 01:00:01"},
        {R"(RING: "5")", {3, 1}, "Ожидание: >= 00:05"},
        {R"(COST: "1.6")", {3, 1}, "Стоимость: >= 1,60"},
        {R"(NOTE: "сКИДКА")", {3, 1}, "Примечание: сКИДКА"},
        {R"(NOTE: "скидка 50, Скидка")", {3}, "Примечание: 'скидка 50','Скидка'"},
        {R"(EXT: " 102,, 201 ,7")", {4, 3}, "Ext:  102,, 201 ,7"},
        {R"(ACCT_CODE: "77")", {3}, "Расчетный код: 77"},
        {R"(TRUNK: "co2")", {2}, "Транк: co2"},
        {R"(TRUNK_GROUP: "130")", {3, 2, 1}, "Транк группа: "},
        {R"(TRUNK_GROUP: "131")", {4}, "Транк группа: "},
        {R"(LINE_PHONE_NUMBER: "234-56 00")", {3}, "Линия: 234-56 00"},
        {R"(OPERATOR: "1"; DEVICE: "1")", {3, 2, 1}, "Оператор: \r\nУстройство: "},
        {R"(PROCESSING: "1"; TENANT: "5"; CALL_STATUS: "2")", {3}, "Обработка: \r\nАрендатор: \r\nСтатус: "},
        {R"(PHONE: "222")", {4}, "Телефон: содержит '222'"},
        {R"(PHONE: "222"; PHONE_EXACT: "1")", {}, "Телефон: 222"},
        {R"(PHONE: "111,222222")", {4}, "Телефон: '111','222222'"},
        {R"(TELCODE: "930")", {3}, "Код: содержит '930'"},
        {R"(COUNTRY_CODE: "7"; CITY_CODE: "30,3952")", {4, 1}, "Код страны: 7\r\nКод города: '30','3952'"},
        {R"(REGION_CODE: "5"; REGION_NAME: "цен")", {3}, "Код района: 5\r\nНазвание района: цен"},
        {R"(COUNTRY_NAME: "росс"; CITY_NAME: "ирк")", {4, 1}, "Название страны: росс\r\nНазвание города: ирк"},
        {R"(PHONEBOOK_NAME: "Петров")", {3, 1}, "Имя: Петров"},
        {R"(PHONEBOOK_NAME: "петров илья"; PHONEBOOK_NAME_EXACT: "1")", {1}, "Имя: петров илья"},
        {R"(COMPANY_NAME: "ромаш"; PHONEBOOK_CATEGORY_ID: "150")", {1}, "Компания: ромаш\r\nКатегория: "},
        {R"(PHONEBOOK_LIST_ID: "161")", {3, 1}, "Список: "},
    });
}

TEST_P(CallQuery, TakesTypedTextLiterally)
{
    ExpectCalls({
        {R"(NOTE: "5%")", {1}, "Примечание: 5%"},
        {R"(EXT: "' OR '1' = '1")", {}, "Ext: ' OR '1' = '1"},
        {R"(EXT: " , ,")", {5, 4, 3, 2, 1}, "Все записи"},
        {R"x(CALL_DIRECTION: "1)) OR ((1 = 1")x", {4}, "Направление: "},
        {R"(NOTE: "'Арк enterprise.")", {2}, "Примечание: 'Арк enterprise."},
    });
    EXPECT_FALSE(m_query.GetTotalsSql().contains("JOIN"));
}

TEST_P(CallQuery, SelectsPeriods)
{
    // Day 45323 is 01.02.2024.
    ExpectCalls({
        {R"(PERIOD_ID: "10")", {5}, "Период: 03.03.2024 - 03.03.2024"},
        {R"(PERIOD_ID: "20")", {}, "Период: 02.03.2024 - 02.03.2024"},
        {R"(PERIOD_ID: "30")", {4}, "Период: 01.03.2024 - 01.03.2024"},
        {R"(PERIOD_ID: "40")", {5, 4, 3}, "Период: 26.02.2024 - 03.03.2024"},
        {R"(PERIOD_ID: "50")", {}, "Период: 19.02.2024 - 25.02.2024"},
        {R"(PERIOD_ID: "60")", {5, 4}, "Период: 01.03.2024 - 31.03.2024"},
        {R"(PERIOD_ID: "70")", {3, 2}, "Период: 01.02.2024 - 29.02.2024"},
        {R"(PERIOD_ID: "1000")", {5, 4, 3, 2, 1}, "Все записи"},
        {R"(YEAR: "2023")", {1}, "Период: 01.01.2023 - 31.12.2023"},
        {R"(YEAR: "2023"; MONTH: "12")", {}, "Период: 01.12.2023 - 31.12.2023"},
        {R"(MONTH: "3")", {5, 4, 1}, "Период: Март (все года)"},
        {R"(YEAR: "2024"; MONTH: "2"; PERIOD_ID: "40")", {3}, "Период: 26.02.2024 - 29.02.2024"},
        {R"(DATE_FROM: "45352")", {5, 4}, "Период: с 01.03.2024"},
        {R"(DATE_TO: "45324")", {2, 1}, "Период: по 01.02.2024"},
        {R"(TIME_FROM: "0.375"; TIME_TO: "0.75")", {4, 1}, "Время: 09:00:00 - 18:00:00"},
        {R"(DATE_FROM: "45323"; DATE_TO: "45354"; TIME_TO: "0.75"; DATETIME_LINKED: "1")",
         {4, 3, 2},
         "Дата: 01.02.2024 - 03.03.2024 18:00:00"},
    });
}

TEST_P(CallQuery, SelectsAsIfAStoredPeriodOutsideTheCalendarWereNotThere)
{
    ExpectCalls({
        {R"(MONTH: "13")", {5, 4, 3, 2, 1}, "Все записи"},
        {R"(MONTH: "-3")", {5, 4, 3, 2, 1}, "Все записи"},
        {R"(YEAR: "2023"; MONTH: "13")", {1}, "Период: 01.01.2023 - 31.12.2023"},
        {R"(YEAR: "10000"; MONTH: "3")", {5, 4, 1}, "Период: Март (все года)"},
        {R"(DATE_FROM: "1e300"; DATE_TO: "45324")", {2, 1}, "Период: по 01.02.2024"},
        {R"(DATE_FROM: "45352"; DATE_TO: "-1e300")", {5, 4}, "Период: с 01.03.2024"},
        {R"(TIME_FROM: "1e300"; TIME_TO: "0.75")", {4, 2, 1}, "Время: по 18:00:00"},
    });
}

TEST_P(CallQuery, SelectsTheLastYearOfTheCalendar)
{
    Db().Run("INSERT INTO [pbx_call] ([Id], [CallDate], [CallTime], [CallDateTime]) "
             "VALUES (6, '9999-12-31', '12:00:00', '9999-12-31 12:00:00')");
    ExpectCalls({
        {R"(YEAR: "9999")", {6}, "Период: 01.01.9999 - 31.12.9999"},
        {R"(YEAR: "9999"; MONTH: "12")", {6}, "Период: 01.12.9999 - 31.12.9999"},
        {R"(YEAR: "9999"; TIME_TO: "0.5"; DATETIME_LINKED: "1")", {6}, "Дата: 01.01.9999 - 01.01.10000 12:00:00"},
        {R"(YEAR: "9999"; MONTH: "11")", {}, "Период: 01.11.9999 - 30.11.9999"},
    });

    // The period dialog's last day; a bill's day counts whatever the time, so its end is after the calendar too.
    const QString bills = "WITH bill_view AS (SELECT [Id] AS [BillId], [CallDate] AS [StartDate] FROM [pbx_call]) ";
    m_query.Reset();
    for (const bool linked : {false, true})
    {
        m_query.SetPeriodRange(
            {linked, std::nullopt, At("9999-12-31"), {}, linked ? TimeOfDay{24h - 1s} : TimeOfDay{}});
        EXPECT_THAT(Calls(), ElementsAre(6, 5, 4, 3, 2, 1));
        EXPECT_THAT(Integers(Db(), bills + m_query.GetBillsSql()), ElementsAre(1, 2, 3, 4, 5, 6));
        EXPECT_EQ(m_query.GetBillsDescription(), "Период: по 31.12.9999");
    }
}

TEST_P(CallQuery, SelectsNoMonthForAMonthRowOutsideTheCalendar)
{
    for (const int month : {13, -1})
    {
        m_query.SetMonth(month);
        EXPECT_THAT(Calls(), ElementsAre(5, 4, 3, 2, 1)) << month;
        EXPECT_EQ(m_query.GetDescription(), "Все записи") << month;
    }
}

TEST_P(CallQuery, MovesARelativePeriodOnlyAtTheNextChange)
{
    m_query.SetPeriodRange({.firstDay = At("2023-03-10"), .lastDay = At("2023-03-10")});
    m_query.SetPeriodId(PeriodId::Custom);
    EXPECT_THAT(Calls(), ElementsAre(1));

    m_query.SetPeriodId(PeriodId::Today);
    EXPECT_THAT(Calls(), ElementsAre(5));
    m_clock.Advance(24h);
    EXPECT_THAT(Calls(), ElementsAre(5));
    m_query.ClearCriteria();
    EXPECT_THAT(Calls(), ElementsAre());
}

TEST_P(CallQuery, GroupsAndTotalsAllCallsWhateverTheRowLimit)
{
    m_query.SetTopCount(2);
    EXPECT_THAT(Calls(), ElementsAre(5, 4));
    const DbRecordset totals = Db().OpenRecordset(m_query.GetTotalsSql());
    EXPECT_EQ(totals.GetInt("TotalCount"), 5);
    EXPECT_EQ(totals.GetDouble("TotalCost"), 37.75);
    EXPECT_EQ(totals.GetInt("TotalDuration"), 3706);

    m_query.SetGroupColumn("Abonent");
    QStringList groups;
    for (const DbRecordset& row : Db().OpenRecordset(m_query.GetSelectSql()))
        groups << QString("%1 %2 %3 %4")
                      .arg(row.GetString("Abonent"))
                      .arg(row.GetInt("Count"))
                      .arg(row.GetDouble("Sum_CostWithVat"))
                      .arg(row.GetDouble("Avg_Duration"));
    EXPECT_THAT(groups, ElementsAre(" 1 0 5", "антонова 1 24 30", "Борисов 2 13.75 1830.5", "Власов 1 0 10"));

    m_query.SetGroupColumn("NoSuchColumn");
    EXPECT_FALSE(m_query.IsGrouped());
}

TEST_P(CallQuery, GroupsEveryCallTableByEveryColumn)
{
    for (const char* table : {"pbx_call", "mobile_call", "cti_call"})
    {
        CCallQuery query(table);
        if (table != std::string("pbx_call"))
        {
            EXPECT_THAT(query.GetSelectSql().toStdString(), Not(HasSubstr("pbx_call"))) << "its own figures";
        }
        EXPECT_NO_THROW(Db().OpenRecordset(query.GetSelectSql())) << table;
        EXPECT_NO_THROW(Db().OpenRecordset(query.GetTotalsSql())) << table;
        for (const auto& column : query.Catalogue().Columns())
        {
            query.SetGroupColumn(column.alias);
            EXPECT_TRUE(Db().OpenRecordset(query.GetSelectSql()).HasField("Max_Duration")) << column.alias;
        }
    }
}

TEST_P(CallQuery, FiltersTelephonyCallsByTheirOwnAndTheCustomersColumns)
{
    Db().Run(R"(
        INSERT INTO [cti_call] ([Id], [TOrigin], [TReason], [TTrunk], [UserCode]) VALUES
            (1, 128, 256, 7, 'A'), (2, 128, 256, 7, 'B'), (3, 1, 256, 7, 'A'), (4, 128, 1, 7, 'A'), (5, 128, 256, 8, 'A');
        UPDATE [cti_call] SET [CallDate] = '2026-12-01';
        INSERT INTO [custom_field] ([BaseTable], [FullName], [DisplayAsName]) VALUES
            ('cti_call', 'cti_call.UserCode', 'Inn'), ('pbx_call', 'pbx_call.Ext', 'Other');
    )");
    CCallQuery query("cti_call");
    query.LoadCustomFields(Db());
    query.SetCallDirection({"128"});
    query.SetCallType({"256"});
    query.SetTrunk("07, 80, CO1");
    query.SetCustomConditions({{"cti_call.UserCode", "=", "'A'", "ИНН: A"}});

    EXPECT_THAT(Integers(Db(), query.GetSelectSql()), ElementsAre(1));
    EXPECT_EQ(Db().OpenRecordset(query.GetSelectSql()).GetString("Inn"), "A");
    EXPECT_TRUE(query.GetDescription().endsWith("ИНН: A"));
    query.ClearCriteria();
    EXPECT_EQ(Db().ScalarInt(query.GetTotalsSql()), 5);
}

TEST_P(CallQuery, LeavesOutTheCriteriaOfColumnsThatTheWindowsTableLacks)
{
    ExpectCalls({
        {R"(USER_COMMENT: "x"; USER_CODE: "x"; USER_AREA: "3"; OPERATORS_DESCRIPTION: "x"; MOBILE_NO: "9")",
         {5, 4, 3, 2, 1},
         "Все записи"},
        {R"(OPERATORS_DESTINATION: "x"; NOTE: "Скидка")", {3, 1}, "Примечание: Скидка"},
    });

    // Every criterion of a stored filter at once, on each call table.
    const QString everything =
        R"(ENTERPRISE_ID: "1"; DEPARTMENT_ID: "1"; ABONENT_ID: "1"; CALL_DIRECTION: "1"; CALL_CATEGORY: "1"; )"
        R"(CALL_TYPE: "1"; DURATION: "1"; RING: "1"; COST: "1"; NOTE: "x"; OPERATORS_DESCRIPTION: "x"; )"
        R"(OPERATORS_DESTINATION: "x"; EXT: "1"; ACCT_CODE: "1"; TRUNK: "1"; TRUNK_GROUP: "1"; OPERATOR: "1"; )"
        R"(PROCESSING: "1"; LINE_PHONE_NUMBER: "1"; DEVICE: "1"; TENANT: "1"; CALL_STATUS: "1"; MOBILE_NO: "1"; )"
        R"(USER_AREA: "1"; USER_CODE: "x"; USER_COMMENT: "x"; PHONE: "1"; TELCODE: "1"; COUNTRY_CODE: "1"; )"
        R"(CITY_CODE: "1"; REGION_CODE: "1"; COUNTRY_NAME: "x"; CITY_NAME: "x"; REGION_NAME: "x"; )"
        R"(PHONEBOOK_NAME: "x"; COMPANY_NAME: "x"; PHONEBOOK_LIST_ID: "1"; PHONEBOOK_CATEGORY_ID: "1"; )";
    const struct
    {
        const char* table;
        QStringList kept, left;
    } cases[] = {
        {"pbx_call", {"Стоимость", "Транк группа", "Статус"}, {"Описание (оператор)", "Мобильный", "Коммент"}},
        {"mobile_call", {"Описание (оператор)", "Мобильный номер"}, {"Ожидание", "Ext", "Транк", "Принадлежность"}},
        {"cti_call", {"Ext", "Транк", "Принадлежность", "Коммент. Код"}, {"Стоимость", "Транк группа", "Комментарий"}},
    };
    for (const auto& [table, kept, left] : cases)
    {
        CCallQuery query(table);
        query.ReadFilterText(everything);
        EXPECT_NO_THROW(Db().OpenRecordset(query.GetSelectSql())) << table;
        EXPECT_NO_THROW(Db().OpenRecordset(query.GetTotalsSql())) << table;
        const QStringList lines = query.GetDescription().split("\r\n");
        const auto shown = [&](const QString& label) {
            return std::ranges::any_of(lines, [&](const QString& line) { return line.startsWith(label); });
        };
        for (const QString& label : kept)
            EXPECT_TRUE(shown(label)) << table << ' ' << label.toStdString();
        for (const QString& label : left)
            EXPECT_FALSE(shown(label)) << table << ' ' << label.toStdString();
    }
}

TEST_P(CallQuery, KeepsAUserInsideTheRestrictionInFiltersAndReports)
{
    m_query.SetDepartment({110, "Продажи"}, CCallQuery::Fix::Yes);
    m_query.SetDepartment({111, "Склад"}, CCallQuery::Fix::Yes);
    m_query.Reset();
    m_query.ReadFilterText(R"(DEPARTMENT_ID: "112"; DEPARTMENT_NAME: "Дирекция"; )");
    EXPECT_THAT(Calls(), ElementsAre(2, 1));

    const auto report = [&](const char* condition) {
        return Integers(Db(), m_query.BuildReportSql("pbx_call.Id, operator.Name", condition, {}, {}));
    };
    EXPECT_THAT(report("pbx_call.Id = 1 OR pbx_call.Id = 4"), ElementsAre(1));
    EXPECT_THAT(report("abonent.[DepartmentId] = 11"), ElementsAre());
    EXPECT_THAT(Integers(Db(), m_query.BuildReportSql("COUNT(*)", {}, "phonebook_list.Name", {})),
                ElementsAre(1, 1, 1));
    EXPECT_EQ(m_query.GetDescription(), "Отдел: Продажи");
}

TEST_P(CallQuery, SelectsBillsByDayAndPayerOnly)
{
    const QString bills = R"(
        WITH bill_view AS (SELECT [Id] AS [BillId], [CallDate] AS [StartDate], [AbonentId], 100 AS [EnterpriseId]
                           FROM [pbx_call]) )";
    m_query.SetExt("999");
    m_query.SetEnterprise({100, "Завод"});
    for (const bool linked : {false, true})
    {
        m_query.SetPeriodRange({linked, At("2024-02-01"), At("2024-03-01"), TimeOfDay{8h}, TimeOfDay{9h}});
        EXPECT_THAT(Integers(Db(), bills + m_query.GetBillsSql()), ElementsAre(2, 3, 4));
        EXPECT_EQ(m_query.GetBillsDescription(), "Период: 01.02.2024 - 01.03.2024\r\nПредприятие: Завод");
    }
    EXPECT_TRUE(m_query.GetDescription().contains("Ext: 999"));
}

TEST_P(CallQuery, SharesSavedFiltersWithinOneProgram)
{
    using enum SavedFilters::Owner;
    SavedFilters mine(Db(), 7, 1);
    m_query.SetExt("101");
    mine.SaveFilter(m_query, "д'Общий", Everybody);
    mine.SaveFilter(m_query, "Личный", User);

    SavedFilters theirs(Db(), 8, 1);
    EXPECT_EQ(theirs.FindByName("Личный"), 0);
    EXPECT_EQ(SavedFilters(Db(), 7, 3).FindByName("д'Общий"), 0);
    const int shared = theirs.FindByName("Д'ОБЩИЙ");
    m_query.SetExt("102");
    theirs.OverwriteFilter(m_query, shared);
    EXPECT_THAT(mine.List(Everybody), ElementsAre(Choice{shared, "д'Общий"}));

    m_query.SetYear(2000);
    mine.LoadFilter(shared, m_query);
    EXPECT_THAT(Calls(), ElementsAre(3));
    theirs.DeleteFilter(shared);
    mine.LoadFilter(shared, m_query);
    EXPECT_EQ(m_query.GetDescription(), "Все записи");
}

} // namespace
} // namespace velmora::desk
