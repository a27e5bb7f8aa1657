#include "PdfText.h"
#include "common/Exception.h"
#include "common/Files.h"
#include "common/db/DbConnection.h"
#include "platform/report/ReportObject.h"
#include "support/Printers.h"
#include "support/Support.h"
#include "support/TestInstallation.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <gmock/gmock.h>

#include <thread>
#include <tuple>

namespace velmora::report {

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Calls 1 to `count` of three subscribers, whose rows the statement mixes.
QString Calls(int count)
{
    return QString(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
        SELECT i AS [Id], '2024-02-' || printf('%02d', 1 + i % 28) AS [CallDate], '8395200' || i AS [DialNumber],
               CASE i % 3 WHEN 0 THEN 'Борисов' WHEN 1 THEN 'антонова' ELSE 'Власов' END AS [AbonentName],
               i * 10 AS [Duration], i * 0.5 AS [TotalCost]
        FROM n ORDER BY [Id])")
        .arg(count);
}

const char* Layout = R"(
report "Звонки абонентов"
font "DejaVu Sans" 9

[page header]
left bold "{?@CompanyName}" right "Страница {page} из {pages}"
left "{?@CompanyName}"
rule

[title]
center bold 14 "Звонки абонентов"
left "{?@FilterDescription}"

[columns]
CallDate   "Дата"         date     24
DialNumber "Номер"        text     *
Duration   "Длительность" duration 28 sum
TotalCost  "Стоимость"    money    28 sum

[group AbonentName]
header bold "Абонент: {AbonentName|не указан}"
sums "Итого по абоненту {AbonentName}: {count}"

[total]
sums "Всего звонков: {count}"

[page footer]
right "Напечатано {printed}"
)";

class Report : public testing::Test
{
protected:
    std::unique_ptr<CReportObject> Open(const QString& text = Layout)
    {
        const QString path = m_installation.TempPath("Проба.rpt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        file.close();
        m_engine.SetPrintedTime("01.03.2024 10:00");
        return CReportObject::OpenReportFile(m_engine, path);
    }

    void Feed(CReportObject& report, const QString& sql)
    {
        DbRecordset rows = m_installation.Db().OpenRecordset(sql, {}, DbFetch::Stream);
        report.SetDataSource(rows);
    }

    QString Pdf(CReportObject& report)
    {
        QString path = m_installation.TempPath("report.pdf");
        report.ExportPdf(path);
        return path;
    }

    test::TestInstallation m_installation;
    CReportEngine m_engine;
};

} // namespace

TEST_F(Report, PutsTheRowsOfAGroupTogetherAndSumsThem)
{
    const auto report = Open();
    Feed(*report, Calls(6));

    const ReportData& data = *report->Data();
    ASSERT_EQ(data.Runs().size(), 3u);
    const int name = data.FieldIndex("abonentname");
    std::vector<QString> names;
    for (const GroupRun& run : data.Runs())
        names.push_back(data.Cell(run.firstRow, name).As<QString>() ? *data.Cell(run.firstRow, name).As<QString>()
                                                                    : "");
    EXPECT_THAT(names, ElementsAre("антонова", "Борисов", "Власов"));

    // антонова has calls 1 and 4, Борисов 3 and 6.
    const int cost = data.SumIndex(data.FieldIndex("TotalCost"));
    EXPECT_EQ(data.Runs()[0].sums[static_cast<std::size_t>(cost)], 2.5);
    EXPECT_EQ(data.Runs()[1].sums[static_cast<std::size_t>(cost)], 4.5);
    EXPECT_EQ(data.Whole().sums[static_cast<std::size_t>(cost)], 10.5);
    EXPECT_EQ(data.Whole().Count(), 6);

    const std::vector<GroupMark> marks = report->Groups();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[2].text, "Власов");
    EXPECT_EQ(marks[2].page, 0);
    EXPECT_LT(marks[0].top, marks[1].top);
    EXPECT_LT(marks[1].top, marks[2].top);
}

TEST_F(Report, RepeatsHeadingsOnEveryPageAndTotalsAtTheEnd)
{
    const auto report = Open();
    report->SetParameter("@CompanyName", "ООО «Вельмора»");
    report->SetParameter("@FilterDescription", "Период: 01.02.2024 - 29.02.2024\r\nПредприятие: Завод");
    Feed(*report, Calls(300));
    const QString pdf = Pdf(*report);

    const int pages = report->PageCount();
    ASSERT_GE(pages, 4);
    ASSERT_EQ(test::PdfPageCount(pdf), pages);
    for (int page = 1; page <= pages; ++page)
    {
        const std::string text = test::PdfPageText(pdf, page).toStdString();
        EXPECT_THAT(text, HasSubstr("Страница " + std::to_string(page) + " из " + std::to_string(pages)));
        EXPECT_THAT(text, HasSubstr("ООО «Вельмора»"));
        EXPECT_THAT(text, HasSubstr("Длительность"));
        EXPECT_THAT(text, HasSubstr("Напечатано 01.03.2024 10:00"));
        if (page > 1)
        {
            EXPECT_THAT(text, HasSubstr("(продолжение)")) << page;
        }
    }
    const std::string first = test::PdfPageText(pdf, 1).toStdString();
    EXPECT_THAT(first, HasSubstr("Предприятие: Завод"));
    EXPECT_THAT(first, HasSubstr("Абонент: антонова"));

    // 300 calls of 10 s to 3000 s, 0,50 to 150,00.
    const std::string last = test::PdfPageText(pdf, pages).toStdString();
    EXPECT_THAT(last, HasSubstr("Всего звонков: 300"));
    EXPECT_THAT(last, HasSubstr("125:25:00"));
    EXPECT_THAT(last, HasSubstr("22 575,00"));
}

TEST_F(Report, ShowsAnEmptySelectionOnOnePage)
{
    const auto report = Open();
    Feed(*report, Calls(5) + " LIMIT 0");
    const QString pdf = Pdf(*report);

    ASSERT_EQ(report->PageCount(), 1);
    const std::string text = test::PdfPageText(pdf, 1).toStdString();
    EXPECT_THAT(text, HasSubstr("Нет данных"));
    EXPECT_THAT(text, HasSubstr("Всего звонков: 0"));
    EXPECT_THAT(text, HasSubstr("00:00:00"));
    EXPECT_THAT(text, HasSubstr("Страница 1 из 1"));
}

TEST_F(Report, WritesCountsWithTheirNounAndGivesAGroupOfOneRowNoSumsOfItsOwn)
{
    const QString layout = QString(Layout)
                               .replace("{AbonentName}: {count}\"", "{AbonentName}: {count:звонок/звонка/звонков} на "
                                                                    "{sum:TotalCost:рубль/рубля/рублей}\"")
                               .replace("Всего звонков: {count}", "Всего: {count:звонок/звонка/звонков}");
    // антонова has calls 1 and 4; Борисов only 3, Власов only 2.
    const auto report = Open(layout);
    Feed(*report, Calls(4));
    const std::string text = test::PdfPageText(Pdf(*report), 1).toStdString();
    EXPECT_THAT(text, HasSubstr("Итого по абоненту антонова: 2 звонка на 2,50 рубля"));
    EXPECT_THAT(text, testing::Not(HasSubstr("Итого по абоненту Борисов")));
    EXPECT_THAT(text, testing::Not(HasSubstr("Итого по абоненту Власов")));
    EXPECT_THAT(text, testing::ContainsRegex("Всего: 4 звонка +00:01:40 +5,00"));

    // A document that is a group, such as a bill, keeps its row of sums.
    const auto always = Open(QString(layout).replace("sums \"Итого", "sums always \"Итого"));
    Feed(*always, Calls(4));
    const std::string bills = test::PdfPageText(Pdf(*always), 1).toStdString();
    EXPECT_THAT(bills, testing::ContainsRegex("Итого по абоненту Борисов: 1 звонок на 1,50 рубля +00:00:30 +1,50"));
    EXPECT_THAT(bills, HasSubstr("Итого по абоненту Власов: 1 звонок на 1,00 рубля"));
}

TEST_F(Report, PrintedMoneyFootsAndCrossFoots)
{
    const auto report = Open(R"(
report "Счета"
font "DejaVu Sans" 9
[columns]
AbonentName "Абонент"     text  *
Cost        "Стоимость"   money 26 sum
VatAmount   "НДС"         money 22 sum vat Cost
TotalCost   "Всего с НДС" money 26 sum = Cost + VatAmount
[group DepartmentName]
header "Отдел: {DepartmentName}"
sums "Итого"
footer "К оплате {sum:TotalCost:money}, НДС {sum:VatAmount}"
[total]
sums "Всего"
)");
    // Three calls of 1,004 print 1,00 each; 18% of 0,0275 is 0,00495, but of the 0,03 printed it is 0,0054.
    Feed(*report, R"(
        WITH [r] ([d], [a], [c], [v]) AS (VALUES ('Продажи', 'Соловьева', 1601.575, 320.315),
            ('Продажи', 'Иванов', 1.004, 0.18072), ('Продажи', 'Иванов', 1.004, 0.18072),
            ('Продажи', 'Иванов', 1.004, 0.18072), ('Склад', 'Петров', 0.0275, 0.00495))
        SELECT [d] AS [DepartmentName], [a] AS [AbonentName], [c] AS [Cost], [v] AS [VatAmount],
               [c] + [v] AS [TotalCost] FROM [r])");
    const QString text = test::PdfPageText(Pdf(*report), 1);
    for (const char* line :
         {"Соловьева 1 601,58 320,32 1 921,90", "Иванов 1,00 0,18 1,18", "Итого 1 604,58 320,86 1 925,44",
          "К оплате 1 925,44, НДС 320,86", "Петров 0,03 0,01 0,04", "Всего 1 604,61 320,87 1 925,48"})
        EXPECT_THAT(text.simplified().toStdString(), HasSubstr(line));
}

TEST_F(Report, ShowsNoFigureOfMoneyBeyondWhatKopecksCanCountAndAddsNothingForIt)
{
    const auto report = Open(R"(
report "Счета"
font "DejaVu Sans" 9
[columns]
AbonentName "Абонент"   text  *
Cost        "Стоимость" money 40 sum
[total]
sums "Всего"
)");
    Feed(*report, "SELECT 'Иванов' AS [AbonentName], 1e19 AS [Cost] UNION ALL SELECT 'Петров', 2.5");
    const std::string text = test::PdfPageText(Pdf(*report), 1).simplified().toStdString();
    EXPECT_THAT(text, HasSubstr("Петров 2,50"));
    EXPECT_THAT(text, HasSubstr("Всего 2,50"));
    EXPECT_THAT(text, Not(HasSubstr("-")));
}

TEST_F(Report, GivesAGroupOfEveryRowNoSumsBesideTheTotalThatSaysTheSame)
{
    // Власов alone, with calls 2 and 5.
    const QString calls = "SELECT * FROM (" + Calls(6) + ") AS [all] WHERE [AbonentName] = 'Власов' ORDER BY [Id]";
    const QString withoutTotal = QString(Layout).replace("[total]\nsums \"Всего звонков: {count}\"\n", "");
    ASSERT_NE(withoutTotal, Layout);
    for (const auto& [layout, groupSums, total] :
         {std::tuple{QString(Layout), false, true}, {withoutTotal, true, false}})
    {
        const auto report = Open(layout);
        Feed(*report, calls);
        const QString text = test::PdfPageText(Pdf(*report), 1);
        EXPECT_EQ(text.contains(QRegularExpression("Итого по абоненту Власов: 2 +00:01:10 +3,50")), groupSums);
        EXPECT_EQ(text.contains(QRegularExpression("Всего звонков: 2 +00:01:10 +3,50")), total);
    }
}

TEST_F(Report, GivesAGroupNoSumsBesideThoseOfTheGroupAroundItWhenItHoldsAllItsRows)
{
    const auto report = Open(R"(
report "Звонки по компаниям"
font "DejaVu Sans" 9
[columns]
CompanyName "Компания"     text     *
Duration    "Длительность" duration 28 sum
[group AbonentName]
header "Абонент: {AbonentName}"
sums "Итого по абоненту {AbonentName}"
[group CompanyName]
sums "Итого по компании {CompanyName}"
[total]
sums "Всего"
)");
    // Иванов called one company only; Петров called МТС twice, and Ростелеком once.
    Feed(*report, R"(
        WITH [r] ([a], [c], [d]) AS (VALUES ('Иванов', 'Ростелеком', 10), ('Иванов', 'Ростелеком', 20),
            ('Петров', 'Ростелеком', 30), ('Петров', 'МТС', 40), ('Петров', 'МТС', 50))
        SELECT [a] AS [AbonentName], [c] AS [CompanyName], [d] AS [Duration] FROM [r])");
    const QString text = test::PdfPageText(Pdf(*report), 1).simplified();
    EXPECT_EQ(text.count("Итого по компании"), 1) << text.toStdString();
    EXPECT_THAT(text.toStdString(), HasSubstr("Итого по компании МТС 00:01:30"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Итого по абоненту Иванов 00:00:30"));
    EXPECT_THAT(text.toStdString(), HasSubstr("Итого по абоненту Петров 00:02:00"));
}

TEST_F(Report, WrapsLongTextsInsteadOfCuttingThem)
{
    const auto report = Open(
        QString(Layout).replace("DialNumber \"Номер\"        text     *", "DialNumber \"Номер\"        text     24"));
    Feed(*report, "SELECT '2024-02-01' AS CallDate, 'Бухгалтерия головного офиса' AS DialNumber, NULL AS AbonentName, "
                  "1 AS Duration, 1.0 AS TotalCost");
    const std::string text = test::PdfPageText(Pdf(*report), 1).toStdString();
    EXPECT_THAT(text, HasSubstr("Бухгалтерия"));
    EXPECT_THAT(text, HasSubstr("головного"));
    EXPECT_THAT(text, HasSubstr("офиса"));
    EXPECT_THAT(text, HasSubstr("Абонент: не указан"));
}

TEST_F(Report, GivesEveryFieldOfAParameterItsValue)
{
    const auto report = Open();
    report->SetParameter("@CompanyName", "Завод");
    report->SetParameter("@Unknown", "ничего");
    Feed(*report, Calls(1));
    const std::string text = test::PdfPageText(Pdf(*report), 1).toStdString();
    EXPECT_THAT(text, testing::ContainsRegex("Завод[^\n]*Страница 1 из 1\n *Завод\n"));
}

TEST_F(Report, NamesTheLayoutLineOfAFieldThatTheDataLacks)
{
    const auto report = Open();
    try
    {
        Feed(*report, "SELECT 1 AS CallDate, 2 AS Duration, 3 AS TotalCost, 'a' AS AbonentName");
        FAIL();
    }
    catch (const VLMCommonException& error)
    {
        EXPECT_THAT(error.GetMessage().toStdString(),
                    HasSubstr("Проба.rpt, строка 16: в данных отчета нет поля DialNumber"));
    }
}

TEST_F(Report, PrintsACopyOnAnotherThreadWhateverBecomesOfTheReport)
{
    const auto report = Open();
    report->SetParameter("@CompanyName", "Завод");
    Feed(*report, Calls(300));
    const int pages = report->PageCount();
    const ReportPrintout printout = report->Printout();

    const QString pdf = m_installation.TempPath("Копия.pdf");
    std::vector<std::pair<int, int>> progress;
    std::thread printing(
        [&] { printout.WritePdf(pdf, 2, pages, [&](int done, int count) { progress.emplace_back(done, count); }); });
    // Meanwhile the window shows the report, and then another selection.
    QImage image((report->PaperSize() * 96 / ReportPages::UnitsPerInch).toSize(), QImage::Format_RGB32);
    for (int page = 0; page < pages; ++page)
    {
        QPainter painter(&image);
        painter.scale(96 / ReportPages::UnitsPerInch, 96 / ReportPages::UnitsPerInch);
        report->PaintPage(painter, page);
    }
    report->SetParameter("@CompanyName", "Другой завод");
    Feed(*report, Calls(5));
    report->Close();
    printing.join();

    ASSERT_EQ(progress.size(), static_cast<std::size_t>(pages - 1));
    EXPECT_EQ(progress.back(), std::pair(pages - 2, pages - 1));
    ASSERT_EQ(test::PdfPageCount(pdf), pages - 1);
    EXPECT_THAT(test::PdfPageText(pdf, 2).toStdString(),
                testing::ContainsRegex("^Завод +Страница 3 из " + std::to_string(pages) + "\n"));
}

TEST_F(Report, AStoppedOrFailedPdfLeavesNoPartOfItself)
{
    const auto report = Open();
    Feed(*report, Calls(300));
    const QString folder = m_installation.TempPath("pdf");
    CreateDirPath(folder);
    const QString pdf = folder + "/Звонки.pdf";
    ReplaceFile(pdf, "прежний файл");

    struct Stopped
    {};
    const auto stopOnThirdPage = [](int done, int) {
        if (done == 2)
            throw Stopped();
    };
    EXPECT_THROW(report->Printout().WritePdf(pdf, 1, report->PageCount(), stopOnThirdPage), Stopped);
    EXPECT_EQ(ReadWholeFile(pdf).left(100), "прежний файл");
    EXPECT_THAT(QDir(folder).entryList(QDir::Files | QDir::Hidden), ElementsAre("Звонки.pdf"));

    const QString nowhere = folder + "/нет/Звонки.pdf";
    EXPECT_EQ(test::ThrownText([&] { report->ExportPdf(nowhere); }), "Ошибка записи в файл '" + nowhere + "'");
    EXPECT_THAT(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                ElementsAre("Звонки.pdf"));

    report->ExportPdf(pdf);
    EXPECT_EQ(test::PdfPageCount(pdf), report->PageCount());
}

} // namespace velmora::report
