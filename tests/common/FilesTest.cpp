#include "common/Files.h"

#include "common/FileLogger.h"
#include "support/FakeClock.h"
#include "support/Printers.h"
#include "support/Support.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace velmora {

using namespace test;
using enum CTextFile::Mode;

class TextFiles : public testing::Test
{
protected:
    QStringList Lines(TextEncoding encoding = TextEncoding::Ansi) const
    {
        CTextFile file(m_path, Read, encoding);
        QStringList lines;
        while (const auto line = file.ReadLine())
            lines << *line;
        return lines;
    }

    QTemporaryDir m_folder;
    QString m_path = m_folder.filePath("text.txt");
};

TEST_F(TextFiles, EndLinesAtAnyTerminatorAndObeyTheMark)
{
    const std::pair<QByteArray, QStringList> cases[] = {
        {"", {}},
        {"\xFF\xFE", {}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\n\n\xFF\r\n", {"a", "b", "", "я"}},
        {EncodeTextFile(u"Ċя\r\nb\r", TextEncoding::Utf16), {"Ċя", "b"}},
        {"\xEF\xBB\xBFя", {"я"}},
    };
    for (const auto& [bytes, lines] : cases)
    {
        WriteFile(m_path, bytes);
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(Lines(TextEncoding::Utf16), lines);
    }
}

TEST_F(TextFiles, GiveTheSameLinesWhereverAReadEnds)
{
    for (const qsizetype length : {65'534, 65'535, 65'536, 200'000})
    {
        WriteFile(m_path, QByteArray(length, 'a') + "\r\nb");
        EXPECT_TRUE(Lines() == (QStringList{QString(length, u'a'), "b"})) << length;
    }
}

TEST_F(TextFiles, ResumeAtAPosition)
{
    WriteFile(m_path, EncodeTextFile(u"один\r\nдва\r\n", TextEncoding::Utf16));
    CTextFile first(m_path, Read);
    first.ReadLine();

    CTextFile second(m_path, Read);
    second.Seek(first.Position());
    EXPECT_EQ(second.ReadLine(), "два");
}

TEST_F(TextFiles, HoldALineBackUntilItsEndComesWhileTheFileGrows)
{
    for (const TextEncoding encoding : {TextEncoding::Ansi, TextEncoding::Utf16})
    {
        const auto append = [&](QStringView text) {
            QFile file(m_path);
            ASSERT_TRUE(file.open(QIODevice::Append));
            const QByteArray bytes = EncodeTextFile(text, encoding);
            file.write(encoding == TextEncoding::Utf16 ? bytes.sliced(2) : bytes);
        };
        WriteFile(m_path, EncodeTextFile(u"12\r\n3", encoding));
        CTextFile file(m_path, Read);
        file.SetGrowing(true);
        EXPECT_EQ(file.ReadLine(), "12");
        EXPECT_EQ(file.ReadLine(), std::nullopt);

        append(u"4\r\n5");
        EXPECT_EQ(file.ReadLine(), "34");
        EXPECT_EQ(file.ReadLine(), std::nullopt);
        EXPECT_LT(file.Position(), file.ReadEnd());

        file.SetGrowing(false);
        EXPECT_EQ(file.ReadLine(), "5");
        EXPECT_EQ(file.Position(), file.ReadEnd());
    }

    // Half a character is no line even in a finished file: it stays between the position and the end.
    WriteFile(m_path, EncodeTextFile(u"1", TextEncoding::Utf16) + "\x32");
    CTextFile file(m_path, Read);
    EXPECT_EQ(file.ReadLine(), "1");
    EXPECT_EQ(file.ReadLine(), std::nullopt);
    EXPECT_EQ(std::pair(file.Position(), file.ReadEnd()), std::pair(4LL, 5LL));
}

TEST_F(TextFiles, AreAppendedToInTheirOwnEncoding)
{
    for (const auto& [created, appended] :
         {std::pair{TextEncoding::Utf16, TextEncoding::Ansi}, {TextEncoding::Ansi, TextEncoding::Utf16}})
    {
        CTextFile(m_path, Rewrite, created).Write(u"один\r\n");
        CTextFile(m_path, Append, appended).Write(u"два");
        EXPECT_EQ(ReadWholeFile(m_path), EncodeTextFile(u"один\r\nдва", created));
    }
}

TEST_F(TextFiles, ReportAFullDisk)
{
    EXPECT_EQ(ThrownText([] { CTextFile("/dev/full", Append).Write(u"a"); }), "Ошибка записи в файл '/dev/full'");
}

TEST_F(TextFiles, TheLogMovesToANewFileAtMidnight)
{
    FakeClock clock(At("2026-12-31 23:59:59"));
    CFileLogger(m_folder.path()).ReportMessage(u"first", u"старт");
    CFileLogger log(m_folder.path());
    log.ReportMessage(u"second", u"сбой", -1, u"текст", 5);
    clock.Advance(2s);
    log.ReportString(u"блок");

    m_path = m_folder.filePath("2026/12/20261231.txt");
    EXPECT_EQ(Lines(), (QStringList{"31.12.2026 23:59:59\tfirst\t0x0\tстарт",
                                    "31.12.2026 23:59:59\tsecond\t0xFFFFFFFF\tсбой; (текст); (5)"}));
    m_path = m_folder.filePath("2027/01/20270101.txt");
    EXPECT_EQ(Lines(), (QStringList{"", "блок"}));
}

TEST_F(TextFiles, TheLogKeepsWhatAFullDiskRefusesUntilItCanWriteIt)
{
    FakeClock clock(At("2026-12-30 12:00:00"));
    CreateDirPath(m_folder.filePath("2026/12"));
    ASSERT_TRUE(QFile::link("/dev/full", m_folder.filePath("2026/12/20261230.txt")));
    testing::internal::CaptureStderr();
    CFileLogger(m_folder.path()).ReportMessage(u"last", u"до конца");
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::EndsWith("\n30.12.2026 12:00:00\tlast\t0x0\tдо конца\r\n"));

    CFileLogger log(m_folder.path());
    EXPECT_FALSE(log.ReportMessage(u"first", u"нет места"));
    EXPECT_FALSE(log.ReportString(u"блок"));

    clock.Advance(24h);
    EXPECT_TRUE(log.ReportMessage(u"second", u"есть место"));
    m_path = m_folder.filePath("2026/12/20261231.txt");
    EXPECT_EQ(Lines(), (QStringList{"30.12.2026 12:00:00\tfirst\t0x0\tнет места", "", "блок",
                                    "31.12.2026 12:00:00\tsecond\t0x0\tесть место"}));
}

} // namespace velmora
