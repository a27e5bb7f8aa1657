#include "common/Exception.h"
#include "common/Format.h"
#include "platform/report/ReportLayout.h"
#include "platform/report/ValueFormat.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <limits>

namespace velmora::report {

namespace {

using testing::HasSubstr;

const QString Columns = "[columns]\nCallDate \"Дата\" date 20\n";

std::string ErrorOf(const QString& text)
{
    try
    {
        ParseLayout(text, "Проба.rpt");
    }
    catch (const VLMCommonException& error)
    {
        return error.GetMessage().toStdString();
    }
    return "no error";
}

} // namespace

TEST(ReportLayout, ReadsBandsColumnsGroupsAndTotals)
{
    const ReportLayout layout = ParseLayout(R"(# Звонки
report "Звонки ""по"" абонентам"
page A4 landscape
margins 10 11 12 13
font "DejaVu Sans" 8.5

[page header]
left bold 12 "{?@CompanyName}" right "Стр. {page} из {pages}"
rule
space 2

[columns]
CallDate   "Дата"      date     22
DialNumber "Номер"     text     *
Duration   "Длит."     duration 20 sum
TotalCost  "Сумма"     money    24 sum left

[group AbonentName newpage]
header bold "Абонент: {AbonentName|не указан}"
sums "Итого {count} звонков на {sum:TotalCost:money}"
footer italic "{{не поле}}"

[total]
sums "Всего"
)",
                                            "Проба.rpt");

    EXPECT_EQ(layout.name, "Звонки \"по\" абонентам");
    EXPECT_EQ(layout.orientation, QPageLayout::Landscape);
    EXPECT_EQ(layout.marginsMm, QMarginsF(10, 11, 12, 13));
    EXPECT_EQ(layout.fontFamily, "DejaVu Sans");
    EXPECT_EQ(layout.fontSize, 8.5);

    ASSERT_EQ(layout.pageHeader.size(), 3u);
    const BandLine& first = layout.pageHeader[0];
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_TRUE(first.items[0].bold);
    EXPECT_EQ(first.items[0].size, 12);
    EXPECT_EQ(first.items[0].text.segments[0].kind, TextTemplate::Segment::Kind::Parameter);
    EXPECT_EQ(first.items[0].text.segments[0].text, "@CompanyName");
    EXPECT_EQ(first.items[1].align, Align::Right);
    EXPECT_FALSE(first.items[1].bold);
    EXPECT_EQ(layout.pageHeader[1].kind, BandLine::Kind::Rule);
    EXPECT_EQ(layout.pageHeader[2].heightMm, 2);

    ASSERT_EQ(layout.columns.size(), 4u);
    EXPECT_EQ(layout.columns[0].align, Align::Center);
    EXPECT_EQ(layout.columns[1].widthMm, 0);
    EXPECT_EQ(layout.columns[1].align, Align::Left);
    EXPECT_TRUE(layout.columns[2].sum);
    EXPECT_EQ(layout.columns[2].align, Align::Right);
    EXPECT_EQ(layout.columns[3].align, Align::Left);
    EXPECT_EQ(layout.columns[3].line, 16);

    ASSERT_EQ(layout.groups.size(), 1u);
    const Group& group = layout.groups[0];
    EXPECT_EQ(group.field, "AbonentName");
    EXPECT_TRUE(group.newPage);
    ASSERT_TRUE(group.sumsLabel);
    const auto& sum = group.sumsLabel->segments[3];
    EXPECT_EQ(sum.kind, TextTemplate::Segment::Kind::Sum);
    EXPECT_EQ(sum.text, "TotalCost");
    EXPECT_EQ(sum.format, Format::Money);
    EXPECT_EQ(group.footer[0].items[0].text.segments[0].text, "{не поле}");
    EXPECT_TRUE(layout.totalLabel);
}

TEST(ReportLayout, NamesTheFileAndLineOfAMistake)
{
    const std::pair<QString, QString> cases[] = {
        {"font \"Arial\"", "строка 1: непонятный параметр «font»"},
        {"\n[колонки]", "строка 2: неизвестный раздел [колонки]"},
        {Columns + "Duration \"Длит\" minutes 20", "строка 3: неизвестный формат «minutes»"},
        {Columns + "Ext \"Номер\" text 20 sum", "строка 3: столбец Ext не число, его не сложить"},
        {Columns + "Ext \"Номер text 20", "строка 3: текст в кавычках не закрыт"},
        {Columns + "[title]\ncenter \"{CallDate\"", "строка 4: поле «{» не закрыто"},
        {Columns + "[title]\ncenter \"{sum:}\"", "строка 4: непонятное поле «{sum:}»"},
        {Columns + "[title]\ncenter bold", "строка 4: строка должна кончаться текстом в кавычках"},
        {Columns + "[title]\ncenter \"{count|нет}\"", "строка 4: замену пустого значения пишут только у поля"},
        {Columns + "[group Abonent]\nsums Итого", "строка 4: нужен текст в кавычках"},
        {Columns + "[group Abonent]\nfooters \"Итого\"", "строка 4: в группе пишут header"},
        {Columns + "[group Abonent]\nsums once \"Итого\"", "строка 4: в группе пишут header, sums [always]"},
        {Columns + "[title]\ncenter \"{count:звонок/звонка}\"", "строка 4: у слова при числе три формы"},
        {Columns + "[title]\ncenter \"{sum:Cost:рубль//рублей}\"", "строка 4: у слова при числе три формы"},
        {Columns + "[title]\ncenter \"{count:integer}\"", "строка 4: непонятное поле «{count:integer}»"},
        {Columns + "[title]\ncenter \"{Cost:money:a/b/c:a/b/c}\"", "строка 4: непонятное поле"},
        {Columns + "Vat \"НДС\" money 20 vat Cost\nCost \"Сумма\" money 20", "строка 3: «Cost» не столбец денег левее"},
        {Columns + "A \"A\" integer 9\nB \"B\" money 9 = A", "строка 4: «A» не столбец денег левее этого"},
        {Columns + "A \"A\" money 9\nB \"B\" integer 9 = A", "строка 4: столбец B не деньги, его не вывести"},
        {Columns + "A \"A\" money 9\nB \"B\" money 9 =", "строка 4: после «=» нужны столбцы через «+»"},
        {"report \"Пусто\"", "строка 1: в макете нет раздела [columns]"},
        {"\n[columns]\nA \"A\" text 100\nB \"B\" text 90\nC \"C\" text *", "строка 2: столбцы шире страницы: 200 мм"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_THAT(ErrorOf(text), HasSubstr(("Проба.rpt, " + message).toStdString())) << text;
}

TEST(ReportLayout, ANounAgreesWithTheNumberAsItIsWritten)
{
    const NounForms calls{"звонок", "звонка", "звонков"};
    // Thousands stand apart by a no-break space, as in the columns.
    const std::tuple<double, Format, const char*> cases[] = {
        {0, Format::Integer, "0 звонков"},
        {1, Format::Integer, "1 звонок"},
        {2, Format::Integer, "2 звонка"},
        {4, Format::Integer, "4 звонка"},
        {5, Format::Integer, "5 звонков"},
        {11, Format::Integer, "11 звонков"},
        {12, Format::Integer, "12 звонков"},
        {14, Format::Integer, "14 звонков"},
        {21, Format::Integer, "21 звонок"},
        {22, Format::Integer, "22 звонка"},
        {25, Format::Integer, "25 звонков"},
        {101, Format::Integer, "101 звонок"},
        {111, Format::Integer, "111 звонков"},
        {112, Format::Integer, "112 звонков"},
        {121, Format::Integer, "121 звонок"},
        {3254, Format::Integer, "3\u00a0254 звонка"},
        {1011, Format::Integer, "1\u00a0011 звонков"},
        {-1, Format::Integer, "-1 звонок"},
        {-22, Format::Integer, "-22 звонка"},
        {-111, Format::Integer, "-111 звонков"},
        // What is written decides: a whole number agrees as one, a fraction always takes the second form.
        {20.6, Format::Integer, "21 звонок"},
        {1.5, Format::Text, "1,50 звонка"},
        {5, Format::Text, "5 звонков"},
        {5, Format::Money, "5,00 звонка"},
        {0.5, Format::Money, "0,50 звонка"},
    };
    for (const auto& [value, format, expected] : cases)
        EXPECT_EQ(FormatCount(value, format, calls), expected) << value;
}

TEST(ReportLayout, WritesNothingForANumberThatNoColumnCanHold)
{
    const NounForms calls{"звонок", "звонка", "звонков"};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // 2^63 - 1024 is the last double below 2^63, and the last whole number that is written.
    const std::tuple<double, Format, const char*> cases[] = {
        {nan, Format::Integer, ""},
        {inf, Format::Integer, ""},
        {1e19, Format::Integer, ""},
        {-0x1p63, Format::Integer, ""},
        {0x1p63 - 1024, Format::Integer, "9\u00a0223\u00a0372\u00a0036\u00a0854\u00a0774\u00a0784 звонка"},
        {-1e308, Format::Duration, ""},
        {0x1p63, Format::Duration, ""},
        {-inf, Format::Duration, ""},
        {-(0x1p63 - 1024), Format::Duration, "-2562047788015215:13:04 звонка"},
        {nan, Format::Money, ""},
        {1e308, Format::Money, ""},
        {1e12, Format::Money, "1\u00a0000\u00a0000\u00a0000\u00a0000,00 звонка"},
        {nan, Format::Text, ""},
        {1e19, Format::Text, ""},
    };
    for (const auto& [value, format, expected] : cases)
    {
        EXPECT_EQ(FormatCount(value, format, calls), expected) << value;
        EXPECT_EQ(AgreeingNoun(value, format, calls).isEmpty(), *expected == 0) << value;
    }
    // The texts that a column may hold and that read as such numbers.
    for (const char* text : {"nan", "inf", "-inf", "1e19", "1e308"})
        for (const Format format : {Format::Integer, Format::Duration})
            EXPECT_EQ(FormatValue(DbValue(QString(text)), format), "") << text;
}

TEST(ReportLayout, WritesAMonthAsAHeadingOrWithinASentence)
{
    const DbValue november(DateTime(std::chrono::local_days(std::chrono::year(2026) / 11 / 1)));
    const DbValue may(QString("2026-05-01"));
    for (const auto& [value, format, expected] : {std::tuple{november, Format::Month, "Ноябрь 2026"},
                                                  {november, Format::MonthInText, "ноябрь 2026 г."},
                                                  {may, Format::MonthInText, "май 2026 г."},
                                                  {DbValue(), Format::MonthInText, ""}})
        EXPECT_EQ(FormatValue(value, format), expected) << expected;
}

TEST(ReportLayout, WritesMoneyRoundedAsTheStatusBarRoundsIt)
{
    for (const double value : {174.53499999999991, 174.53500000000003, 2.675, -0.004, 0.105 + 0.2})
        EXPECT_EQ(FormatNumber(value, Format::Money), FormatCost(value)) << value;
}

TEST(ReportLayout, NamesAFileThatCantBeRead)
{
    try
    {
        LoadLayout("/нет/такого/Detail.rpt");
        FAIL();
    }
    catch (const VLMCommonException& error)
    {
        EXPECT_THAT(error.GetMessage().toStdString(), HasSubstr("/нет/такого/Detail.rpt"));
    }
}

} // namespace velmora::report
