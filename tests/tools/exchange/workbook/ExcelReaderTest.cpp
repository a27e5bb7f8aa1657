#include "tools/exchange/workbook/ExcelReader.h"

#include "support/DirectWorker.h"
#include "support/Support.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

using test::SourcePath;
using test::ThrownText;

QString Workbook(const QString& name)
{
    return SourcePath("tests/support/workbooks/" + name);
}

TEST(ExcelReader, GivesTheRowsWhoseFirstColumnIsFilled)
{
    for (const char* file : {"values.xls", "values.xlsx"})
    {
        SCOPED_TRACE(file);
        test::DirectWorker worker;
        ExcelReader reader(worker);
        reader.Open(Workbook(file));
        ASSERT_TRUE(reader.Prepare());
        EXPECT_EQ(reader.GetKind(), "contacts");

        struct Row
        {
            int row;
            QString name, phone, sum, share;
            bool flag;
            DateTime born;
        };
        // Row 4 lies in a gap of column 1; row 6 has texts where numbers, dates and flags are expected.
        const Row expected[] = {
            {3, "Иванов Пётр", "4951234567", "5", "3", true, *MakeDateTime(2026, 1, 15)},
            {5, "Сидорова Анна", "84951234567", "9902469134", "-2", false, *MakeDateTime(1999, 12, 31)},
            {6, "Last", "", "abc", "3,5", true, *MakeDateTime(2025, 12, 31)},
        };
        for (const Row& row : expected)
        {
            ASSERT_FALSE(reader.IsEnd());
            EXPECT_EQ(reader.CurrentRow(), row.row);
            EXPECT_EQ(reader.GetText(u"Name"), row.name);
            EXPECT_EQ(reader.GetText(u"Phone"), row.phone);
            EXPECT_EQ(reader.GetText(u"Sum"), row.sum);
            EXPECT_EQ(reader.GetText(u"Share"), row.share);
            EXPECT_EQ(reader.GetBool(u"Flag"), row.flag);
            EXPECT_EQ(reader.GetDate(u"Born"), row.born);
            reader.NextRow();
        }
        EXPECT_TRUE(reader.IsEnd());
    }
}

TEST(ExcelReader, ConvertsCellsForEachGetter)
{
    test::DirectWorker worker;
    ExcelReader reader(worker);
    reader.Open(Workbook("values.xlsx"));
    ASSERT_TRUE(reader.Prepare());

    EXPECT_EQ(reader.GetText(u"Name", 6), "Иванов");
    EXPECT_EQ(reader.GetDouble(u"Share"), 2.6);
    EXPECT_EQ(reader.GetDouble(u"Phone"), 4951234567.0);
    EXPECT_EQ(ThrownText([&] { reader.GetDate(u"Phone"); }), "Ячейка B3 листа 'data': 4951234567 не дата")
        << "a number of days past the year 9999";
    EXPECT_EQ(reader.GetText(u"Flag"), "-1");
    EXPECT_EQ(reader.GetNumber(u"Note"), 0.0) << "a text reads as the number it begins with";
    for (const QStringView unknown : {u"Nothing", u"name"})
    {
        EXPECT_EQ(reader.GetText(unknown), "");
        EXPECT_EQ(reader.GetDouble(unknown), 0);
        EXPECT_EQ(reader.GetNumber(unknown), std::nullopt);
        EXPECT_FALSE(reader.GetBool(unknown));
        EXPECT_EQ(reader.GetDate(unknown), DayZero);
    }

    reader.NextRow();
    EXPECT_EQ(reader.GetNumber(u"Note"), std::nullopt);
    EXPECT_EQ(reader.GetDate(u"Note"), DayZero);
    reader.NextRow();
    EXPECT_EQ(reader.GetDouble(u"Share"), 3.5);
    EXPECT_EQ(ThrownText([&] { reader.GetDate(u"Sum"); }), "Ячейка D6 листа 'data': 'abc' не дата");
}

TEST(ExcelReader, NeedsBothSheetsByTheirExactNames)
{
    test::DirectWorker worker;
    ExcelReader reader(worker);
    reader.Open(Workbook("wrong-sheets.xlsx"));
    EXPECT_FALSE(reader.Prepare());
    EXPECT_EQ(reader.GetKind(), "");
}

TEST(ExcelReader, StopsAtTheNextRow)
{
    test::DirectWorker worker;
    ExcelReader reader(worker);
    reader.Open(Workbook("values.xls"));
    ASSERT_TRUE(reader.Prepare());
    worker.stopAfter = 1;
    reader.NextRow();
    EXPECT_THROW(reader.NextRow(), WorkStopped);
}

} // namespace
} // namespace velmora
