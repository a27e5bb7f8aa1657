#include "ParserRig.h"
#include "common/CodePage.h"
#include "common/Files.h"
#include "tools/pipeline/sources/LineAssembler.h"

#include <QRandomGenerator>

namespace velmora::test {
namespace {

struct ShippedTemplate
{
    const char* vendor;
    const char* model;
    const char* version;
    const char* record;
};

// clang-format off
const ShippedTemplate Shipped[] = {
    {"Panasonic", "KX-TDA", "A", "26/12/26 09:41     201 02 84957654321-                   01:02'25 7788       TR "},
    {"Panasonic", "KX-TDA", "B", "26/12/26 09:41    201 02 84957654321          00:02'25 EU00000.00            FW "},
    {"Avaya", "IP Office", "", "2026/12/26 09:41:07,00:02:25,3,201,O,84957654321,84957654321,,0,17,0,E201,Ivanov,T9002,Line 2.0,0,0,,"},
    {"3CX", "CDR", "", "Call 1,A_1,00:02:25,2026/12/26 09:41:07,2026/12/26 09:41:15,2026/12/26 09:43:40,TerminatedBySrc,Ext.201,84957654321,201,10001,84957654321,,,,,1,2.42,default,Chain: Ext.201;84957654321;"},
    {"Asterisk", "CDR", "", "2026-12-26 09:41:07|8|145|ANSWERED||4950000000|84957654321|from=PJSIP/201-0000002a|to=PJSIP/trunk1-0000002b|"},
};
// clang-format on

/// Characters that mean something to one template or another.
const QString Telling = QString::fromUtf8("0123456789 :/.,;|'\"-<>#*=EXTIDNAPMАМДПП\t");

QChar AnyOf(QRandomGenerator& random, const QString& characters)
{
    return characters.at(random.bounded(characters.size()));
}

/// Random bytes as a stream delivers them, then records with characters replaced, dropped, repeated or cut off.
QStringList Noise(QRandomGenerator& random, const QString& record)
{
    QStringList lines;
    LineAssembler assembler({});
    for (int block = 0; block < 200; ++block)
    {
        QByteArray bytes(random.bounded(400), Qt::Uninitialized);
        for (char& byte : bytes)
            byte = char(random.bounded(256));
        for (const QByteArray& line : assembler.Feed(bytes))
            lines.append(FromAnsi(line));
    }
    for (int count = 0; count < 500; ++count)
    {
        QString line = record;
        for (int change = random.bounded(1, 6); change > 0 && !line.isEmpty(); --change)
        {
            const auto at = random.bounded(line.size());
            switch (random.bounded(4))
            {
            case 0:
                line[at] = AnyOf(random, Telling);
                break;
            case 1:
                line.remove(at, random.bounded(1, 4));
                break;
            case 2:
                line.insert(at, line.mid(at, random.bounded(1, 12)));
                break;
            default:
                line.truncate(at);
            }
        }
        lines.append(line);
    }
    return lines;
}

/// The template with some of its values swapped for extremes, wrong words and broken formats.
QByteArray Mutated(QRandomGenerator& random, const QByteArray& text)
{
    static const QByteArrayList values = QByteArray("-1~0~1~2147483647~-2147483648~99999999999~~OFFSET~KEYWORD~"
                                                    "KEYWORD_BEGIN~NUMBER~SPEC_CHAR~LENGTH~KEYWORD_LENGTH~DATE~TIME~"
                                                    "DURATION~SEC~DDMMYYYYYYYYYYYYYYYY~HHHHHHHHHH:MM~\"~,,,~#length(>~"
                                                    "#length(<99999999999)~LEFT~yes~ДД.ММ")
                                             .split('~');
    QByteArrayList lines = text.split('\n');
    for (QByteArray& line : lines)
    {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && !line.startsWith(';') && random.bounded(4) == 0)
            line = line.left(equals + 1) + values.at(random.bounded(values.size()));
    }
    // Being the first of its section, this one counts.
    static const QByteArrayList lineCounts = {"1", "2", "3", "2147483647"};
    QByteArray mutated = lines.join('\n');
    if (!mutated.contains("[Record]"))
        mutated.prepend("[Record]\n");
    return mutated.replace("[Record]", "[Record]\nLineCount = " + lineCounts.at(random.bounded(lineCounts.size())));
}

class Robustness : public ParserRig
{
protected:
    /// Every line goes on, none is held back for longer than a record lasts, and what is taken for a call is in range.
    void ExpectEachLineHandled(const QStringList& lines, qsizetype heldAtMost)
    {
        out.calls.clear();
        Feed(lines);
        qsizetype passed = 0;
        for (const VLMCall& call : out.Calls())
        {
            passed += call.RawLines().size();
            if (call.IsData())
            {
                EXPECT_TRUE(call.duration >= 0s && call.duration <= days(32)) << call.rawString;
                EXPECT_TRUE(call.ring >= 0s && call.ring <= 99h) << call.rawString;
            }
        }
        EXPECT_LE(lines.size() - passed, heldAtMost);
        parser->Flush(FlushReason::EndOfInput);
        EXPECT_FALSE(parser->HasUnfinishedRecord());
    }
};

TEST_F(Robustness, NoiseAndDamagedRecordsEachBecomeOneRecordOfTheirOwn)
{
    for (const auto& [vendor, model, version, record] : Shipped)
    {
        QRandomGenerator random(1);
        UseShippedTemplate(vendor, model, version);
        ExpectEachLineHandled(Noise(random, record), 0);
    }
}

TEST_F(Robustness, TenMegabytesWithoutALineEndComeInPiecesThatAreNoCalls)
{
    UseShippedTemplate("Panasonic", "KX-TDA", "A");
    const QByteArray block = QByteArray(Shipped[0].record).repeated(10).replace('\r', ' ').left(1024);
    LineAssembler assembler({});
    qsizetype pieces = 0;
    for (qsizetype sent = 0; sent < 10 * 1024 * 1024; sent += block.size())
    {
        for (const QByteArray& line : assembler.Feed(block))
        {
            ++pieces;
            EXPECT_THAT(Feed({FromAnsi(line)}), testing::ElementsAre("comment"));
        }
        ASSERT_LT(assembler.Pending().size(), MaxLineBytes);
    }
    EXPECT_EQ(pieces, 10 * 1024 * 1024 / MaxLineBytes);
}

TEST_F(Robustness, ADamagedTemplateHoldsNoLineForLongerThanARecordLasts)
{
    for (const auto& [vendor, model, version, record] : Shipped)
    {
        const QString shipped =
            QString("%1config/%2/%3%4.ini")
                .arg(installation.DataDir(), vendor, model, *version ? QString("[%1]").arg(version) : QString());
        const QByteArray text = ReadWholeFile(shipped);
        ASSERT_FALSE(text.isEmpty()) << shipped;
        QRandomGenerator random(2);
        for (int attempt = 0; attempt < 40; ++attempt)
        {
            UseTemplate(Mutated(random, text));
            ExpectEachLineHandled(QStringList{record} + Noise(random, record).mid(0, 300), MaxRecordLines);
        }
    }
}

} // namespace
} // namespace velmora::test
