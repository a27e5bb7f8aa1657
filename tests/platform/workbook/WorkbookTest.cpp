#include "platform/workbook/Workbook.h"

#include "common/DateTime.h"
#include "support/Support.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velmora {
namespace {

using test::SourcePath;
using test::ThrownText;
using Type = WorkbookCell::Type;

struct ExpectedCell
{
    int row, column;
    Type type;
    double number = 0;
    QString text = {};
    /// LibreOffice's ".xls" stores 0 as the value of a formula that gives a text.
    bool xlsxOnly = false;
};

// What LibreOffice wrote into both files of tests/support/workbooks/values.fods.
const std::vector<ExpectedCell> ValuesData = {
    {1, 1, Type::Text, 0, "Name"},
    {2, 8, Type::Text, 0, "Примечание"},
    {3, 1, Type::Text, 0, "Иванов Пётр"},
    {3, 2, Type::Number, 4951234567},
    {3, 3, Type::Date, ToDayCount(*MakeDateTime(2026, 1, 15))},
    {3, 4, Type::Number, 5},
    {3, 5, Type::Text, 0, "Отдел №1", true},
    {3, 6, Type::Boolean, 1},
    {3, 7, Type::Number, 2.6},
    {4, 1, Type::Empty},
    {4, 2, Type::Number, 1234567},
    {5, 2, Type::Text, 0, "84951234567"},
    {5, 3, Type::Date, ToDayCount(*MakeDateTime(1999, 12, 31))},
    {5, 4, Type::Number, 9902469134},
    {5, 5, Type::Text, 0, "ЩУКА", true},
    {5, 6, Type::Boolean, 0},
    {5, 7, Type::Number, -1.5},
    {5, 8, Type::Empty},
    {6, 3, Type::Text, 0, "31.12.2025"},
    {7, 1, Type::Empty},
};

TEST(Workbook, ReadsTheStoredValuesOfBothFormats)
{
    for (const char* file : {"values.xls", "values.xlsx"})
    {
        SCOPED_TRACE(file);
        const Workbook workbook = Workbook::Read(SourcePath(QString("tests/support/workbooks/") + file));
        ASSERT_EQ(workbook.Sheets().size(), 2u);
        EXPECT_EQ(workbook.Sheets()[0].Name(), "info");
        EXPECT_EQ(workbook.FindSheet(u"info")->Cell(1, 4).text, "contacts");
        EXPECT_EQ(workbook.FindSheet(u"Info"), nullptr);

        const WorkbookSheet& data = *workbook.FindSheet(u"data");
        for (const ExpectedCell& expected : ValuesData)
        {
            if (expected.xlsxOnly && !QString(file).endsWith(".xlsx"))
                continue;
            const WorkbookCell& cell = data.Cell(expected.row, expected.column);
            EXPECT_EQ(cell.type, expected.type) << expected.row << ":" << expected.column;
            EXPECT_EQ(cell.number, expected.number) << expected.row << ":" << expected.column;
            EXPECT_EQ(cell.text, expected.text) << expected.row << ":" << expected.column;
        }
        EXPECT_EQ(data.LastRow(1), 6);
        EXPECT_EQ(data.LastRow(2), 5);
        EXPECT_EQ(data.LastRow(20), 0);
    }
}

TEST(Workbook, RefusesWhatItCannotRead)
{
    QTemporaryDir folder;
    const auto fixture = [](const char* name) {
        QFile source(SourcePath(QString("tests/support/workbooks/") + name));
        EXPECT_TRUE(source.open(QIODevice::ReadOnly));
        return source.readAll();
    };
    const auto write = [&](const char* name, const QByteArray& content) {
        QString path = folder.filePath(name);
        test::WriteFile(path, content);
        return path;
    };
    QByteArray scrambled = fixture("values.xls");
    // The first records of the globals, past the compound document's header.
    for (qsizetype i = 0x200; i < 0x400; ++i)
        scrambled[i] = char(0xEE);

    const std::pair<QString, const char*> cases[] = {
        {write("cut.xls", fixture("values.xls").left(3000)), "файл повреждён"},
        {write("cut.xlsx", fixture("values.xlsx").left(3000)), "файл повреждён"},
        {write("scrambled.xls", scrambled), "файл повреждён"},
        {write("notes.xls", "Имя;Телефон\r\n"), "это не книга Excel"},
        {folder.filePath("missing.xlsx"), "No such file"},
    };
    for (const auto& [path, reason] : cases)
    {
        const QString error = ThrownText([&path = path] { Workbook::Read(path); });
        EXPECT_THAT(error.toStdString(),
                    testing::StartsWith(QString("Ошибка открытия файла '%1': ").arg(path).toStdString()));
        EXPECT_THAT(error.toStdString(), testing::HasSubstr(reason));
    }
}

} // namespace
} // namespace velmora
