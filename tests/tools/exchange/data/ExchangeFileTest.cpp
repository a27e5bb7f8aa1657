#include "tools/exchange/data/ExchangeFile.h"

#include "common/CodePage.h"
#include "common/Files.h"
#include "support/DirectWorker.h"
#include "support/Support.h"
#include "tools/exchange/data/ImportFileReader.h"
#include "tools/exchange/data/NameIdMap.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

using testing::ElementsAre;

class ExchangeFile : public testing::Test
{
protected:
    QString Path(const QString& name) const { return m_folder.filePath(name); }

    /// The fields of every row of the one section, read as text.
    QList<QStringList> ReadBack(const QString& path, int fields)
    {
        ImportFileReader reader(m_worker);
        EXPECT_TRUE(reader.Open(path)) << reader.GetErrorText().toStdString();
        QList<QStringList> rows;
        while (reader.NextTable())
        {
            while (reader.NextRow())
            {
                QStringList row;
                for (int field = 0; field < fields; ++field)
                    row << reader.GetField();
                rows << row;
            }
        }
        return rows;
    }

    QTemporaryDir m_folder;
    DirectWorker m_worker;
};

TEST_F(ExchangeFile, WritesValuesTheRussianWayWhateverTheLocale)
{
    const DateTime evening = *MakeDateTime(2026, 12, 26, 9, 5, 7);
    for (const auto& [value, type, text] : std::initializer_list<std::tuple<DbValue, DbType, const char*>>{
             {{}, DbType::Text, "NULL"},
             {true, DbType::Flag, "-1"},
             {false, DbType::Flag, "0"},
             {42, DbType::Integer, "42"},
             {12.5, DbType::Money, "12,500000"},
             {evening, DbType::DateTime, "26.12.2026 9:05:07"},
             {TruncateToDay(evening), DbType::Date, "26.12.2026"},
             {TimeOfDay{23h + 30min}, DbType::Time, "23:30:00"},
             {QString("a\tb\r\nc"), DbType::Text, "a b  c"}})
        EXPECT_EQ(ExchangeValueText(value, type), text) << text;
}

TEST_F(ExchangeFile, KeepsTextWithBracketsAndBackslashesAndTheFieldsAfterALongOne)
{
    const QString path = Path("a.vlm");
    const QString longText(1500, u'ж');
    {
        ExchangeFileWriter writer(path);
        writer.WriteHeader();
        writer.WriteLine(u"<table>");
        writer.WriteLine(u"tel_code");
        writer.WriteRow(QStringList{"<a> \\b", "C:\\calls\\", "NULL"}.join('\t'));
        writer.WriteRow(QStringList{longText, "после"}.join('\t'));
        writer.WriteLine(u"<endtable>");
    }
    EXPECT_TRUE(ReadWholeFile(path).startsWith(
        "<Velmora::Ver 2.81>\r\n<table>\r\ntel_code\r\n<\\<a\\> \\\\b\tC:\\\\calls\\\\\tNULL>\r\n"));
    EXPECT_EQ(ReadWholeFile(path).size(), QFileInfo(path).size());
    EXPECT_THAT(ReadBack(path, 4),
                ElementsAre(QStringList{"<a> \\b", "C:\\calls\\", "", ""}, QStringList{longText, "после", "", ""}));
}

TEST_F(ExchangeFile, TurnsToUtf16WhenACharacterDoesNotFitWindows1251)
{
    const QString path = Path("b.vlm");
    {
        ExchangeFileWriter writer(path);
        writer.WriteHeader();
        writer.WriteLine(u"<table>");
        writer.WriteLine(u"company");
        writer.WriteRow(u"Рога и копыта");
        writer.Flush();
        EXPECT_TRUE(ReadWholeFile(path).endsWith(ToAnsi(u"<table>\r\ncompany\r\n<Рога и копыта>\r\n")));
        writer.WriteRow(u"Łódź €");
        writer.WriteLine(u"<endtable>");
    }
    const QByteArray bytes = ReadWholeFile(path);
    EXPECT_TRUE(bytes.startsWith("\xFF\xFE<\0V\0"));
    EXPECT_THAT(ReadBack(path, 1), ElementsAre(QStringList{"Рога и копыта"}, QStringList{"Łódź €"}));
}

TEST_F(ExchangeFile, ReadsAnsiFilesWithBlankLinesAndRefusesOthers)
{
    const QString path = Path("c.vlm");
    WriteFile(path,
              ToAnsi(u"  <Velmora::Ver 2.70>\r\n\r\n<table>\nenterprise\r  <Склад\t\tNULL>  \r\n\n<endtable>\r\n"));
    ImportFileReader reader(m_worker);
    ASSERT_TRUE(reader.Open(path));
    EXPECT_EQ(reader.GetVersion(), "2.70");
    EXPECT_THAT(ReadBack(path, 3), ElementsAre(QStringList{"Склад", "", ""}));

    WriteFile(Path("d.vlm"), "<table>\r\n");
    for (const QString& refused : {Path("d.vlm"), Path("missing.vlm")})
    {
        EXPECT_FALSE(reader.Open(refused));
        EXPECT_EQ(reader.GetErrorText(), "Неправильный тип файла.");
    }
    EXPECT_FALSE(QFileInfo::exists(Path("missing.vlm")));
}

TEST_F(ExchangeFile, FailsOnADateItCannotRead)
{
    const QString path = Path("e.vlm");
    WriteFile(path, "<Velmora::Ver 2.81>\r\n<table>\r\nx\r\n<26.12.2026 9:05:07\tNULL\t31.02.2026>\r\n");
    ImportFileReader reader(m_worker);
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.NextTable());
    ASSERT_TRUE(reader.NextRow());
    EXPECT_EQ(reader.GetDate(), *MakeDateTime(2026, 12, 26, 9, 5, 7));
    EXPECT_EQ(reader.GetDate(), DayZero);
    EXPECT_EQ(ThrownText([&] { reader.GetDate(); }), "Неправильная дата '31.02.2026'");
}

TEST(NameIdMap, KeysIgnoreCaseCyrillicIncludedAndBlanksAround)
{
    NameIdMap map;
    map.Add(u"Главный офис", 7);
    for (const char* name : {"главный офис", "ГЛАВНЫЙ ОФИС", "  Главный Офис "})
        EXPECT_EQ(map.Find(QString(name)), 7) << name;
    EXPECT_EQ(map.Find(u"Главный  офис"), 0);
}

} // namespace
} // namespace velmora::test
