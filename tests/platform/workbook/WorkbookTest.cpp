#include "platform/workbook/Workbook.h"

#include "common/DateTime.h"
#include "support/Support.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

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

/// A workbook of one sheet "data" whose `<sheetData>` holds `rows`, as Excel would zip it.
void WriteXlsx(const QString& path, const QByteArray& rows)
{
    const std::pair<const char*, QByteArray> members[] = {
        {"workbook.xml", R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                         R"(<sheets><sheet name="data" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
        {"_rels/workbook.xml.rels",
         R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
         R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/></Relationships>)"},
        {"worksheets/sheet1.xml", "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"},
    };
    GError* error = nullptr;
    GsfOutput* file = gsf_output_stdio_new(QFile::encodeName(path).constData(), &error);
    ASSERT_NE(file, nullptr);
    GsfOutfile* zip = gsf_outfile_zip_new(file, &error);
    ASSERT_NE(zip, nullptr);
    GsfOutfile* xl = GSF_OUTFILE(gsf_outfile_new_child(zip, "xl", true));
    std::map<QByteArray, GsfOutfile*> folders;
    for (const auto& [name, content] : members)
    {
        GsfOutfile* folder = xl;
        QByteArray leaf = name;
        if (const qsizetype slash = leaf.indexOf('/'); slash >= 0)
        {
            GsfOutfile*& made = folders[leaf.left(slash)];
            if (!made)
                made = GSF_OUTFILE(gsf_outfile_new_child(xl, leaf.left(slash).constData(), true));
            folder = made;
            leaf = leaf.mid(slash + 1);
        }
        GsfOutput* member = gsf_outfile_new_child(folder, leaf.constData(), false);
        gsf_output_write(member, size_t(content.size()), reinterpret_cast<const guint8*>(content.constData()));
        gsf_output_close(member);
        g_object_unref(member);
    }
    for (const auto& [name, folder] : folders)
    {
        gsf_output_close(GSF_OUTPUT(folder));
        g_object_unref(folder);
    }
    gsf_output_close(GSF_OUTPUT(xl));
    g_object_unref(xl);
    gsf_output_close(GSF_OUTPUT(zip));
    g_object_unref(zip);
    g_object_unref(file);
}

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

TEST(Workbook, TakesACellAddressOnlyWithinTheSheet)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("addresses.xlsx");
    const auto cell = [](const char* reference) {
        return QByteArray("<row r=\"1\"><c r=\"") + reference + "\"><v>7</v></c></row>";
    };
    // The corners of the sheet, reached by numbers and by counting on.
    const std::tuple<QByteArray, int, int> readable[] = {
        {cell("XFD1048576"), 1'048'576, 16'384},
        {"<row r=\"1048575\"/><row><c><v>7</v></c></row>", 1'048'576, 1},
        {"<row r=\"0003\"><c r=\"XFC3\"/><c><v>7</v></c></row>", 3, 16'384},
    };
    for (const auto& [rows, row, column] : readable)
    {
        WriteXlsx(path, rows);
        EXPECT_EQ(Workbook::Read(path).FindSheet(u"data")->Cell(row, column).number, 7) << rows.constData();
    }

    const QByteArray damaged[] = {
        "<row r=\"2147483647\"/><row><c><v>7</v></c></row>",
        "<row r=\"1048576\"/><row><c><v>7</v></c></row>",
        "<row r=\"1048577\"><c><v>7</v></c></row>",
        "<row r=\"0\"><c><v>7</v></c></row>",
        "<row r=\"1e3\"><c><v>7</v></c></row>",
        "<row r=\"\u0661\"><c><v>7</v></c></row>",
        "<row r=\"1\"><c r=\"XFD1\"/><c><v>7</v></c></row>",
        "<c><v>7</v></c>",
        cell("AAAAAAAAAAAAAAAA1"),
        cell("A99999999999"),
        cell("MWLQKWW1"),
        cell("B4294967297"),
        cell("XFE1"),
        cell("A1048577"),
        cell("A0"),
        cell("1"),
        cell("A"),
        cell("a1"),
        cell("B\u0661"),
        cell("C\uff11"),
        cell("\uff21"
             "1"),
    };
    for (const QByteArray& rows : damaged)
    {
        WriteXlsx(path, rows);
        EXPECT_EQ(ThrownText([&] { Workbook::Read(path); }),
                  QString("Ошибка открытия файла '%1': файл повреждён").arg(path))
            << rows.constData();
    }
}

} // namespace
} // namespace velmora
