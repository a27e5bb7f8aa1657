#include "../frame/DeskTest.h"
#include "ReportPane.h"
#include "common/Clock.h"
#include "common/Files.h"
#include "common/Format.h"
#include "desk/filter/ui/FilterPane.h"
#include "desk/frame/Bills.h"
#include "desk/frame/ui/DocumentArea.h"
#include "desk/frame/ui/ReportFrame.h"
#include "desk/report/ui/ReportView.h"
#include "platform/report/PdfText.h"
#include "platform/report/ui/ReportViewer.h"
#include "support/Support.h"

#include <QDir>
#include <QRegularExpression>
#include <QTreeWidget>

namespace velmora::desk {
namespace {

using testing::HasSubstr;
using testing::Not;

class Reports : public DeskTest
{
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        AddLastMonthCalls();
    }

    QTreeWidget& ReportTree() const { return test::Find<QTreeWidget>(Frame(), m_config.reportTree); }

    QStringList ReportNames() const { return desk::ReportNames(ReportTree()); }
    CReportView& OpenReport(const QString& name) const { return desk::OpenReport(Frame(), ReportTree(), name); }
    std::string Printed(const CReportView& view) { return PrintedText(view, Installation().TempPath("report.pdf")); }

    std::string CompanyName() const { return Stored("SELECT [CompanyName] FROM [settings]").toStdString(); }

    /// "Кол-во: 5; Время: 01:03:35; Сумма: 136,20" as a report's totals row spells it: "5", "01:03:35", "136,20".
    std::vector<std::string> StatusBarTotals() const
    {
        std::vector<std::string> totals;
        for (const QString& part : Totals().split("; "))
            totals.push_back(part.section(": ", 1).toStdString());
        return totals;
    }

    std::vector<std::string> Messages()
    {
        std::vector<std::string> texts;
        for (const QString& text : m_boxes.Take())
            texts.push_back(text.toStdString());
        return texts;
    }

    void ApplyLastMonth() const
    {
        Pick("period", "Прошлый месяц");
        test::Click(Filter(), "Применить");
    }
};
VLM_ON_BOTH_ENGINES(Reports);

} // namespace

TEST_P(Reports, EveryReportShowsTheFilteredCallsAndTheStatusBarsTotals)
{
    Start();
    ApplyLastMonth();
    const std::vector<std::string> totals = StatusBarTotals();
    ASSERT_EQ(totals.size(), 3u);
    ASSERT_EQ(totals[0], "5");

    const QStringList names = ReportNames();
    EXPECT_EQ(names.size(), 8);
    OpenReport(names[0]);
    EXPECT_THROW(Choose("Поиск..."), std::runtime_error);
    Choose("Обновить");
    for (const QString& name : names)
    {
        if (name == "Счета абонентам")
            continue;
        const std::string text = Printed(OpenReport(name));
        EXPECT_THAT(text, HasSubstr(name.toStdString()));
        EXPECT_THAT(text, HasSubstr(CompanyName()));
        EXPECT_THAT(text, HasSubstr("Период: "));
        EXPECT_THAT(text, testing::ContainsRegex("Всего(: 5 звонков)?"));
        if (name != "Детальный отчет 2")
        {
            EXPECT_THAT(text, HasSubstr(totals[1])) << name;
            EXPECT_THAT(text, HasSubstr(totals[2])) << name;
        }
    }
}

TEST_P(Reports, TheDetailReportsShowTheDirectionAndCountInWordsThatAgree)
{
    Start();
    ApplyLastMonth();
    // 201 called out twice, 202 out and in once each, 601 out once.
    for (const char* name : {"Детальный отчет по абонентам", "Звонки по компаниям", "Детальный отчет 2"})
    {
        const QString text = QString::fromStdString(Printed(OpenReport(name)));
        EXPECT_EQ(text.count("Исходящий"), 4) << name;
        EXPECT_EQ(text.count("Входящий"), 1) << name;
        EXPECT_THAT(text.toStdString(), HasSubstr("Всего: 5 звонков")) << name;
    }
    const std::string detail = Printed(OpenReport("Детальный отчет по абонентам"));
    EXPECT_THAT(detail,
                testing::ContainsRegex("12:00:00 +202 +Входящий +7812 +7770202 +Санкт-Петербург +00:00:30 +0,00"));
    EXPECT_THAT(detail, testing::ContainsRegex("Итого по абоненту: 2 звонка +00:03:00"));
    // The store's one call is its subscriber's and its department's only row.
    EXPECT_THAT(detail, Not(HasSubstr("Итого по абоненту: 1 ")));
    EXPECT_THAT(detail, Not(HasSubstr("Склад: 1 ")));
}

TEST_P(Reports, TheDetailReportsPrintAWholeInternationalNumberItsCountryAndTheWholeContactOnOneLine)
{
    // 15 digits, dialled through 810, to China, whose code knows no city, with a contact of a company.
    Db().Run("INSERT INTO [company] ([Name]) VALUES ('Ningbo Fittings');"
             "INSERT INTO [phonebook] ([Name], [CompanyId]) "
             "SELECT 'Кудрявцев Глеб', MAX([Id]) FROM [company];"
             "UPDATE [pbx_call] SET [TelCodeId] = (SELECT [Id] FROM [tel_code] WHERE [Full_code] = '86'), "
             "[PhoneNumber] = '865745550195012', [DialNumber] = '810865745550195012', "
             "[PhonebookId] = (SELECT MAX([Id]) FROM [phonebook]) WHERE [Duration] = 60");
    Start();
    ApplyLastMonth();
    for (const auto& [name, row] : {
             std::pair{"Детальный отчет по абонентам", "Исходящий +86 +865745550195012 +Китай +00:01:00"},
             {"Звонки по компаниям", "Исходящий +810865745550195012 +Кудрявцев Глеб +Китай +00:01:00"},
             {"Детальный отчет 2", "Исходящий +810865745550195012 +Китай .*Кудрявцев Глеб +Ningbo"},
         })
        EXPECT_THAT(Printed(OpenReport(name)), testing::ContainsRegex(row)) << name;
}

TEST_P(Reports, TheSummaryByDestinationNamesEveryRowAndTotalsOnlyGroupsOfSeveral)
{
    // Armenia has one line, a code without a city; Russia two cities.
    Db().Run("INSERT INTO [pbx_call] ([CallDate], [CallTime], [CallDateTime], [DeviceId], [Ext], [CallDirectionId], "
             "[Duration], [Cost], [VatAmount], [PhoneNumber], [TelCodeId]) "
             "SELECT [CallDate], [CallTime], [CallDateTime], 1, '201', 2, 90, 40, 8, '1234567', "
             "(SELECT [Id] FROM [tel_code] WHERE [Full_code] = '374') FROM [pbx_call] WHERE [Duration] = 60;"
             "UPDATE [pbx_call] SET [TelCodeId] = (SELECT [Id] FROM [tel_code] WHERE [Full_code] = '7495') "
             "WHERE [Duration] = 5");
    setup::CountCallKopecks(Db());
    Start();
    ApplyLastMonth();
    const std::string text = Printed(OpenReport("Сводный отчет по направлениям"));
    EXPECT_THAT(text,
                testing::ContainsRegex("Страна: Армения\n+ *Армения +1 +00:01:30 +40,00 +8,00 +48,00\n+ *Страна: "));
    EXPECT_THAT(text, testing::ContainsRegex("Страна: Россия\n+ *Москва +1 +00:00:05[^\n]*\n+ *Санкт-Петербург +4 "
                                             "[^\n]*\n+ *Итого +5 +01:03:35"));
    EXPECT_EQ(QString::fromStdString(text).count("Итого"), 1);
    EXPECT_THAT(text, testing::ContainsRegex("Всего +6 +01:05:05"));
}

TEST_P(Reports, TheSummariesPutNamesInTheirCaselessOrder)
{
    Db().Run("UPDATE [pbx_call] SET [TelCodeId] = (SELECT [Id] FROM [tel_code] WHERE [Full_code] = CASE [Duration] "
             "WHEN 60 THEN '7916' WHEN 120 THEN '7926' ELSE '7900' END) WHERE [Duration] IN (60, 120, 3600)");
    Start();
    ApplyLastMonth();
    EXPECT_THAT(Printed(OpenReport("Сводный отчет по направлениям")),
                testing::ContainsRegex("Страна: Россия\n+ *Tele2 [^\n]*\n+ *МегаФон [^\n]*\n+ *МТС [^\n]*\n+ *"
                                       "Санкт-Петербург "));
}

TEST_P(Reports, TheSummaryByTrunkPutsEveryCallWithoutATrunkOnOneRow)
{
    Db().Run("UPDATE [pbx_call] SET [Trunk] = CASE [Duration] WHEN 60 THEN NULL WHEN 120 THEN '' ELSE '05' END");
    Start();
    ApplyLastMonth();
    const std::string text = Printed(OpenReport("Сводный отчет по транкам"));
    EXPECT_EQ(QString::fromStdString(text).count("Без транка"), 1) << text;
    EXPECT_THAT(text, testing::ContainsRegex("Без транка +2 +00:03:00"));
}

TEST_P(Reports, HeadTheCostWithVatApartFromTheCostWithout)
{
    Start();
    ApplyLastMonth();
    for (const auto& [name, headings] : {
             std::pair{"Детальный отчет по абонентам", "Длительность +Стоимость с НДС\n"},
             {"Звонки по компаниям", "Длительность +Стоимость с НДС\n"},
             {"Сводный отчет по абонентам", "Стоимость +НДС +Всего с НДС\n"},
             {"Сводный отчет по отделам", "Стоимость +НДС +Всего с НДС\n"},
             {"Сводный отчет по транкам", "Стоимость +НДС +Всего с НДС\n"},
             {"Сводный отчет по направлениям", "Стоимость +НДС +Всего с НДС\n"},
         })
        EXPECT_THAT(Printed(OpenReport(name)), testing::ContainsRegex(headings)) << name;
}

TEST_P(Reports, TheSummaryByDepartmentTotalsTheOnlyEnterpriseOnce)
{
    Start();
    ApplyLastMonth();
    const std::string text = Printed(OpenReport("Сводный отчет по отделам"));
    EXPECT_THAT(text, HasSubstr("Предприятие: Северный ветер"));
    EXPECT_THAT(text, Not(HasSubstr("Итого")));
    EXPECT_THAT(text, testing::ContainsRegex("Всего +5 +01:03:35"));
}

TEST_P(Reports, ACallPrintsItsCostWithVatInTheDetailReportsAsTheCallsWindowShowsIt)
{
    // 2,68 and 0,54 as shown, though they add up to 3.21 unrounded.
    Db().Run("UPDATE [pbx_call] SET [Cost] = 2.675, [VatAmount] = 0.535 WHERE [Duration] = 60");
    setup::CountCallKopecks(Db());
    Start();
    ApplyLastMonth();
    Frame().Query().SetExt("201");
    Frame().Query().NotifyListeners();
    EXPECT_THAT(Column(MainGrid(), "С НДС"), testing::Contains("3,22"));
    ASSERT_EQ(Totals(), "Кол-во: 2; Время: 03:00; Сумма: 6,22");
    for (const char* name : {"Детальный отчет по абонентам", "Звонки по компаниям"})
    {
        const std::string text = Printed(OpenReport(name));
        EXPECT_THAT(text, testing::ContainsRegex("00:01:00 +3,22\n")) << name;
        EXPECT_THAT(text, testing::ContainsRegex("Всего: 2 звонка +00:03:00 +6,22")) << name;
    }
}

TEST_P(Reports, EveryReportAndGroupingTotalsTheSameCallsToTheKopeck)
{
    // Each call shows 1,00 + 0,09 = 1,09, where its amounts would add up to 5,02 and 0,47 over the five calls, and
    // exact decimals of the VAT would round each to 0,10.
    Db().Run("UPDATE [pbx_call] SET [Cost] = 1.004, [VatAmount] = 0.09499949999999999");
    setup::CountCallKopecks(Db());
    Start();
    ApplyLastMonth();
    ASSERT_EQ(Totals(), "Кол-во: 5; Время: 01:03:35; Сумма: 5,45");
    for (const char* column : {"Внутр.", "Отдел", "Транк"})
    {
        GoTo(MainGrid(), column, Column(MainGrid(), column).value(0));
        Choose("Группировать");
        EXPECT_EQ(Totals(), "Кол-во: 5; Время: 01:03:35; Сумма: 5,45") << column;
        Choose("Снять группировку");
    }
    const std::string detail = Printed(OpenReport("Детальный отчет по абонентам"));
    EXPECT_THAT(detail, testing::ContainsRegex("00:01:00 +1,09\n"));
    EXPECT_THAT(detail, testing::ContainsRegex("Всего: 5 звонков +01:03:35 +5,45"));
    for (const char* name : {"Сводный отчет по абонентам", "Сводный отчет по отделам", "Сводный отчет по транкам",
                             "Сводный отчет по направлениям"})
        EXPECT_THAT(Printed(OpenReport(name)), testing::ContainsRegex("Всего +5 +01:03:35 +5,00 +0,45 +5,45")) << name;
}

TEST_P(Reports, RoundHalfKopecksUpAsTheStatusBarDoes)
{
    Db().Run("UPDATE [pbx_call] SET [Cost] = 0.105, [VatAmount] = 0 WHERE [Duration] = 60;"
             "UPDATE [pbx_call] SET [Cost] = 0.2, [VatAmount] = 0 WHERE [Duration] = 120");
    setup::CountCallKopecks(Db());
    Start();
    ApplyLastMonth();
    Frame().Query().SetExt("201");
    Frame().Query().NotifyListeners();
    ASSERT_EQ(Totals(), "Кол-во: 2; Время: 03:00; Сумма: 0,31");
    EXPECT_THAT(Printed(OpenReport("Сводный отчет по абонентам")),
                testing::ContainsRegex("Кузнецов Дмитрий +2 +00:03:00 +0,31 +0,00 +0,31"));
}

TEST_P(Reports, AnEmptySelectionGivesOnePageThatSaysSo)
{
    Start();
    Frame().Query().SetExt("999");
    Frame().Query().NotifyListeners();
    for (const QString& name : ReportNames())
    {
        CReportView& view = OpenReport(name);
        EXPECT_EQ(view.Viewer().PageCount(), 1) << name.toStdString();
        EXPECT_THAT(Printed(view), testing::ContainsRegex("Нет (звонков|счетов)")) << name.toStdString();
    }
}

TEST_P(Reports, SaysBesideNoBillsThatAFileDatabaseClosesNone)
{
    Start();
    ApplyLastMonth();
    const std::string text = Printed(OpenReport("Счета абонентам"));
    EXPECT_THAT(text, HasSubstr("Нет счетов за выбранный период"));
    EXPECT_EQ(text.find("Счета закрываются только на базе данных PostgreSQL") != std::string::npos,
              GetParam() == DbKind::Sqlite);
}

TEST_P(Reports, ARestrictedUserReportsOnlyTheirOwnCalls)
{
    const int userId = Installation().AddUser("sales", test::TestInstallation::AdminPassword, {100});
    Db().Run("UPDATE [user] SET [DepartmentId] = (SELECT [Id] FROM [department] WHERE [Name] = 'Отдел продаж') "
             "WHERE [Id] = @Id;"
             "INSERT INTO [user_report] ([UserId], [ReportId]) "
             "SELECT @Id, [Id] FROM [report] WHERE [SystemName] IN ('PBX_SUMMARY_BY_DEPARTMENT', 'PBX_INVOICE')",
             {{"@Id", userId}});
    CloseLastMonthBills(Db(), Clock::Now());
    Start("sales");
    EXPECT_EQ(ReportNames(), (QStringList{"Сводный отчет по отделам", "Счета абонентам"}));

    const QString invoices = QString::fromStdString(Printed(OpenReport("Счета абонентам")));
    EXPECT_GT(invoices.count("Счет № "), 0);
    EXPECT_EQ(invoices.count("Отдел: Отдел продаж"), invoices.count("Отдел: "));

    const std::string text = Printed(OpenReport("Сводный отчет по отделам"));
    EXPECT_THAT(text, HasSubstr("Отдел продаж"));
    EXPECT_THAT(text, Not(testing::ContainsRegex("\nСклад ")));
    for (const std::string& total : StatusBarTotals())
        EXPECT_THAT(text, HasSubstr(total));
}

TEST_P(Reports, BillsTheCostAsTheCallsShowItAndItsVatAsTheInvoiceReckonsIt)
{
    // 201's two calls show 0,13 + 0,03 each; the bill costs 0,26, and 20 % of that is 0,05.
    Db().Run("UPDATE [pbx_call] SET [Cost] = 0.125, [VatAmount] = 0.025 WHERE [Ext] = '201'");
    setup::CountCallKopecks(Db());
    CloseLastMonthBills(Db(), Clock::Now());
    const DbRecordset bill = Db().OpenRecordset("SELECT [Cost], [VatAmount] FROM [bill] WHERE [AbonentId] = (SELECT "
                                                "[AbonentId] FROM [ext] WHERE [Ext] = '201')");
    EXPECT_EQ(FormatCost(bill.GetDouble("Cost")), "0,26");
    EXPECT_EQ(FormatCost(bill.GetDouble("VatAmount")), "0,05");

    Start();
    ApplyLastMonth();
    EXPECT_THAT(Printed(OpenReport("Счета абонентам")), testing::ContainsRegex("Итого к оплате +0,26 +0,05 +0,31\n"));
}

TEST_P(Reports, ClosesLastMonthsBillsOnceAndInvoicesThemAsTheirCalls)
{
    const DateTime periodEnd = MonthStart(Clock::Now());
    const DateTime periodBegin = MonthStart(periodEnd - days(1));
    const auto close = [&] { return CloseLastMonthBills(Db(), Clock::Now()); };
    const qint64 subscribers =
        Db().OpenRecordset("SELECT COUNT(DISTINCT [AbonentId]) FROM [pbx_call] WHERE [CallDate] < @End",
                           {{"@End", periodEnd}})
            .GetInt64(0);
    ASSERT_GE(subscribers, 2);
    EXPECT_EQ(close(), subscribers);
    EXPECT_EQ(close(), 0);

    Start();
    const QString abonent = Stored("SELECT [Abonent] FROM [bill_view] ORDER BY [BillId]");
    ApplyLastMonth();
    Pick("abonent", abonent);
    test::Click(Filter(), "Применить");
    const std::vector<std::string> totals = StatusBarTotals();

    CReportView& invoice = OpenReport("Счета абонентам");
    const std::string text = Printed(invoice);
    EXPECT_THAT(text, testing::ContainsRegex("Счет № [0-9]+ за " +
                                             MonthName(SplitDateTime(periodBegin).month).toLower().toStdString() +
                                             " [0-9]{4} г\\.\n"));
    EXPECT_THAT(text, HasSubstr("Плательщик: " + abonent.toStdString()));
    EXPECT_THAT(text, HasSubstr("Абонент: " + abonent.toStdString()));
    EXPECT_THAT(text, testing::ContainsRegex("Итого к оплате +[0-9,]+ +[0-9,]+ +" + totals[2]));
    EXPECT_THAT(text, HasSubstr("Всего к оплате: " + totals[2]));
    EXPECT_THAT(text, HasSubstr(totals[1]));
    EXPECT_EQ(test::PdfPageCount(Installation().TempPath("report.pdf")), 1);

    // Times of day narrow the calls, not the bills, which are for whole days; and the calls' reports describe the
    // calls' filter whatever an invoice showed before them.
    for (const bool linked : {false, true})
    {
        Frame().Query().SetPeriodRange(
            {linked, periodBegin, periodEnd - days(1), TimeOfDay{9h}, TimeOfDay{9h + 30min}});
        Frame().Query().NotifyListeners();
        EXPECT_THAT(Printed(invoice), HasSubstr("Плательщик: " + abonent.toStdString())) << linked;
    }
    Frame().Query().SetExt("201");
    Frame().Query().NotifyListeners();
    const std::string detail = Printed(OpenReport("Детальный отчет по абонентам"));
    for (const QString& line : Frame().Query().GetDescription().split("\r\n"))
        EXPECT_THAT(detail, HasSubstr(line.toStdString()));
    EXPECT_THAT(detail, HasSubstr("201"));
}

TEST_P(Reports, OnlyTheServerDatabaseClosesBillsAndOnlyUnderItsRight)
{
    const bool isServer = GetParam() == DbKind::Postgres;
    Start();
    ASSERT_EQ(MenuItems().contains("Закрыть счета за прошлый месяц"), isServer);
    if (isServer)
    {
        // The count of the bills that it closed, and the words agree with it.
        Choose("Закрыть счета за прошлый месяц");
        EXPECT_THAT(Messages(), testing::ElementsAre("Закрыто 3 счета"));
        Choose("Закрыть счета за прошлый месяц");
        EXPECT_THAT(Messages(), testing::ElementsAre("Закрыто 0 счетов"));
        Db().Run("DELETE FROM [bill] WHERE [Id] = (SELECT MAX([Id]) FROM [bill])");
        Choose("Закрыть счета за прошлый месяц");
        EXPECT_THAT(Messages(), testing::ElementsAre("Закрыт 1 счет"));
    }

    Installation().AddUser("clerk", test::TestInstallation::AdminPassword, {100});
    Start("clerk");
    EXPECT_THAT(MenuItems(), Not(testing::Contains("Закрыть счета за прошлый месяц")));
}

TEST_P(Reports, AppliedFiltersRebuildEveryOpenReport)
{
    Start();
    CReportView& first = OpenReport("Детальный отчет по абонентам");
    OpenDocumentRequest request;
    request.params[0] = Db().OpenRecordset("SELECT [Id] FROM [report] WHERE [SystemName] = 'PBX_DETAIL2'").GetInt(0);
    Frame().OpenDocument(QString(ReportCaption) + ": второй", request);
    const auto& second = dynamic_cast<CReportFrame&>(*Frame().Documents().Find(QString(ReportCaption) + ": второй"));
    ASSERT_EQ(second.View().Report()->Data()->Whole().Count(), 6);

    ApplyLastMonth();
    EXPECT_EQ(first.Report()->Data()->Whole().Count(), 5);
    EXPECT_EQ(second.View().Report()->Data()->Whole().Count(), 5);
}

TEST_P(Reports, SaysWhenAReportOrItsLayoutIsMissing)
{
    Start();
    OpenDocumentRequest request;
    request.params[0] = 9999;
    Frame().OpenDocument(ReportCaption, request);
    EXPECT_THAT(Messages(), testing::ElementsAre(HasSubstr("Неправильный ID отчета.")));

    Db().Run("UPDATE [report] SET [File] = 'Нет.rpt' WHERE [SystemName] = 'PBX_DETAIL2'");
    OpenReport("Детальный отчет 2");
    EXPECT_THAT(Messages(),
                testing::ElementsAre(testing::AllOf(HasSubstr("Не найден файл "), HasSubstr("REPORTS/PBX/Нет.rpt"))));
}

TEST_P(Reports, ExportsBesideTheWindowAndAStopLeavesNoFile)
{
    // The six calls doubled ten times: 5120 of last month, about a hundred pages.
    for (int i = 0; i < 10; ++i)
        Db().Run("INSERT INTO [pbx_call] ([CallDate], [CallTime], [CallDateTime], [DeviceId], [Ext], [AbonentId], "
                 "[CallDirectionId], [Duration], [Cost], [VatAmount], [PhoneNumber], [TelCodeId]) "
                 "SELECT [CallDate], [CallTime], [CallDateTime], [DeviceId], [Ext], [AbonentId], [CallDirectionId], "
                 "[Duration], [Cost], [VatAmount], [PhoneNumber], [TelCodeId] FROM [pbx_call]");
    setup::CountCallKopecks(Db());
    Start();
    ApplyLastMonth();
    const CReportView& view = OpenReport("Детальный отчет по абонентам");
    report::CReportViewer& viewer = view.Viewer();
    const int pages = viewer.PageCount();
    ASSERT_GT(pages, 50);
    auto& progress = test::Find<QWidget>(view, "reportJob");
    const QString folder = Installation().TempPath("export");
    CreateDirPath(folder);
    const QString pdf = folder + "/Отчет.pdf";

    // The command returns at once, and the pages are written while the window goes on.
    m_boxes.Answer(QMessageBox::Yes);
    viewer.ExportPdf(pdf);
    EXPECT_TRUE(viewer.IsBusy());
    EXPECT_TRUE(progress.isVisible());
    test::Click(progress, "Прервать");
    ASSERT_TRUE(test::WaitUntil([&] { return !viewer.IsBusy(); }));
    EXPECT_THAT(Messages(), testing::ElementsAre("Прервать экспорт?"));
    EXPECT_FALSE(progress.isVisible());
    EXPECT_THAT(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), testing::IsEmpty());

    // Not stopped after all, the export writes every page.
    m_boxes.Answer(QMessageBox::No);
    viewer.ExportPdf(pdf);
    test::Click(progress, "Прервать");
    ASSERT_TRUE(test::WaitUntil([&] { return !viewer.IsBusy(); }));
    EXPECT_THAT(Messages(), testing::ElementsAre("Прервать экспорт?"));
    EXPECT_EQ(test::PdfPageCount(pdf), pages);
}

} // namespace velmora::desk
