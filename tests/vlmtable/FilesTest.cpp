#include "common/Files.h"

#include "support/Printers.h"
#include "support/Support.h"
#include "vlmtable/data/GridField.h"
#include "vlmtable/files/Archive.h"
#include "vlmtable/files/ExportFields.h"
#include "vlmtable/files/GridLayout.h"
#include "vlmtable/files/TabbedText.h"
#include "vlmtable/rules/PaintRules.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velmora::grid {
namespace {

TEST(GridFiles, TextsHaveTheLengthPrefixOfTheirSize)
{
    for (const auto& [length, prefix] : {std::pair{254, "fffeff fe"},
                                         {255, "fffeff ff ff00"},
                                         {0xFFFD, "fffeff ff fdff"},
                                         {0xFFFE, "fffeff ff ffff feff0000"}})
    {
        const QString text(length, u'ж');
        ArchiveWriter writer;
        writer.WriteText(text);
        EXPECT_TRUE(writer.Bytes().startsWith(QByteArray::fromHex(prefix) + "\x36\x04")) << length;
        EXPECT_TRUE(ArchiveReader(writer.Bytes()).ReadText() == text) << length;
    }
    EXPECT_EQ(ArchiveReader("\x02\xC4\xE0").ReadText(), "Да");
}

TEST(GridFiles, RulesAndExportFieldsKeepTheirBytes)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("file");
    const QByteArray rule =
        QByteArray::fromHex("01000000 fffeff01 4300 fffeff01 2104 01000000 00000000 ff000000 0000ff00"
                            "01000000 fffeff01 3200 fffeff01 3e00 07000000 0500 0000000000000040");
    test::WriteFile(path, rule);
    const PaintRules rules = PaintRules::Load(path);
    const CGridPaintRule expected{"C", "С", ">", 2.0, "2", true, false, 0x0000FF, 0xFF0000, true, 7};
    EXPECT_THAT(rules.Items(), testing::ElementsAre(expected));
    rules.Save(path);
    EXPECT_EQ(ReadWholeFile(path), rule);

    ExportFields{"a", {{"b", false, true}}}.Save(path);
    EXPECT_EQ(ReadWholeFile(path),
              QByteArray::fromHex("fffeff04 37002e0030003900 fffeff01 6100 01000000 fffeff01 6200 0001"));
}

TEST(GridFiles, LayoutFollowsFieldNamesAndNeverShowsAHiddenField)
{
    const std::vector<CGridField> fields = {{.name = "Id", .visible = false}, {.name = "New"}, {.name = "Name"}};
    EXPECT_EQ(FitLayout({{"Gone", 10}, {"Name", 20}, {"Id", 30}}, fields),
              (GridLayout{{"Name", 20}, {"Id", 30, true}, {"New", 100}}));
}

TEST(TabbedText, CarriesQuotesTabsAndLineBreaks)
{
    const QStringList cells = {"ООО \"Луч\"", "\"Заря\" и К", "a\tb\nc", ""};
    EXPECT_EQ(SplitTabbedText(JoinTabbedLine(cells) + "\r\n\n\"Заря\" и К\n"),
              (QList<QStringList>{cells, {""}, {"\"Заря\" и К"}}));
}

} // namespace
} // namespace velmora::grid
