#include "ParserRig.h"
#include "support/FakeClock.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

/// A section for the nth word of a line.
QByteArray Word(const QByteArray& section, int number, const QByteArray& more = {})
{
    return '[' + section + "]\nPositionType=NUMBER\nTokenSeparators=\" \"\nNumber=" + QByteArray::number(number) +
           '\n' + more + '\n';
}

QByteArray Marked(const QByteArray& section, const QByteArray& mark, int line = 1)
{
    return '[' + section + "]\nPositionType=KEYWORD_BEGIN\nEndPositionType=KEYWORD_LENGTH\nKeyword=" + mark +
           "\nLine=" + QByteArray::number(line) + '\n';
}

const QByteArray Start = Word("CallDate", 1, "Format=DD/MM/YY") + Word("CallTime", 2, "Format=HH:MM:SS");
const QByteArray OneLine = Start + Word("Duration", 3, "Format=SEC") + Word("Ext", 4);
const QByteArray StartAndEnd = Start + Word("EndDate", 3, "Format=DD/MM/YY") + Word("EndTime", 4, "Format=HH:MM:SS");
const QByteArray TwoLines = "[Record]\nLineCount=2\n" + Start + Word("Ext", 3) + Word("DialedNumber", 2, "Line=2") +
                            Word("Duration", 3, "Format=SEC\nLine=2");

using SmdrParser = ParserRig;

TEST_F(SmdrParser, FillsACallByItsFlagsAndTwins)
{
    UseTemplate(OneLine + Word("DialedNumber", 5) + Word("CodeIn", 5) + Word("PhoneIn", 6) + Word("AcctCode", 7) +
                Word("Tenant", 8) + Marked("Incoming", "in") + Marked("Internal", "local") + Marked("Transfer", "tr") +
                Marked("NotAnswer", "na") + Marked("DISA", "disa"));

    EXPECT_THAT(
        Feed({"05/03/07 10:00:00 61 201 495 123 12.34* 300 disa", "05/03/07 10:00:00 0 201 495 123 - 0 in na disa",
              "05/03/07 10:00:00 0 201 202 3 - 0 in local na tr"}),
        ElementsAre("05.03.2007 10:00:00|out|9|201||495|0|61", "05.03.2007 10:00:00|in|3|201||495123|0|0",
                    "05.03.2007 10:00:00|int|1|201||2023|0|0"));
    EXPECT_EQ(out.Calls()[0].acctCode, "1234");
    EXPECT_EQ(out.Calls()[0].tenant, 44);
}

TEST_F(SmdrParser, NamesTheFieldOfALineInError)
{
    UseTemplate(OneLine + Word("Ring", 5, "Format=HH:MM:SS"));

    EXPECT_THAT(Feed({"05/03/07 10:00:00 5", "05/03/07 25:00:00 5 201 0", "05/03/07 10:00:00 5 201 99:00:01",
                      "05/03/07 10:00:00 2764801 201 0"}),
                ElementsAre("error", "error", "error", "error"));
    EXPECT_THAT(log.Lines(),
                ElementsAre("Парсер: Ошибка получения поля 'Ext'", "Парсер: Ошибка раскодирования поля 'Время'",
                            "Парсер: Поле 'Ожидание' выходит за границы допустимых пределов.",
                            "Парсер: Поле 'Продолжительность' выходит за границы допустимых пределов."));
}

TEST_F(SmdrParser, WarnsOfCallsTakenForCommentsOnceInFiveMinutes)
{
    FakeClock clock;
    UseTemplate(OneLine);
    const QString monthFirst = "12/31/07 10:00:00 5 201";

    EXPECT_THAT(Feed({"Date Time", monthFirst, monthFirst}), ElementsAre("comment", "comment", "comment"));
    EXPECT_EQ(log.Lines().size(), 1);
    clock.Advance(6min);
    Feed({monthFirst});
    EXPECT_EQ(log.Lines().size(), 2);
}

TEST_F(SmdrParser, TakesTheDurationOffAnEndTime)
{
    device.timeCorrection = true;
    UseTemplate(OneLine);

    EXPECT_THAT(Feed({"10/03/05 00:00:00 90 201", "10/03/05 10:00:00 180000 201"}),
                ElementsAre("09.03.2005 23:58:30|out|0|201|||0|90", "08.03.2005 08:00:00|out|0|201|||0|180000"));
}

TEST(CallRecord, ADurationOf0LeavesACorrectedStartInPlace)
{
    const DateTime end = At("2005-03-10 00:00:30");
    for (const bool isCorrected : {true, false})
    {
        const VLMDevice device{.timeCorrection = isCorrected};
        const DateTime corrected = isCorrected ? At("2005-03-09 23:59:00") : end;
        const std::vector<std::pair<std::function<void(VLMCall&)>, DateTime>> changes = {
            {[](VLMCall& call) { call.SetDuration(0s); }, corrected},
            {[&](VLMCall& call) { call.SetTimes(end, 0s); }, corrected},
            {[](VLMCall& call) { call.SetDuration(30s); }, isCorrected ? At("2005-03-10 00:00:00") : end}};
        for (std::size_t i = 0; i < changes.size(); ++i)
        {
            VLMCall call{.device = &device};
            call.SetTimes(end, 90s);
            ASSERT_TRUE(call.start == corrected);
            changes[i].first(call);
            EXPECT_TRUE(call.start == changes[i].second) << "change " << i << (isCorrected ? ", corrected" : "");
        }
    }
}

TEST_F(SmdrParser, JoinsTheLinesOfARecordAndLosesNoUnfinishedOne)
{
    UseTemplate(TwoLines);

    EXPECT_THAT(Feed({"05/03/07 10:00:00 201", "to 555 61", "to 666 1"}),
                ElementsAre("05.03.2007 10:00:00|out|0|201||555|0|61", "comment"));
    EXPECT_THAT(out.Calls()[0].RawLines(), ElementsAre("05/03/07 10:00:00 201", "to 555 61"));

    EXPECT_THAT(Feed({"05/03/07 11:00:00 202", "05/03/07 12:00:00 203", "broken", "to 777 1"}),
                ElementsAre("05.03.2007 11:00:00|out|0|202|||0|0", "error", "comment"));
    parser->Flush(FlushReason::Idle);
    EXPECT_TRUE(parser->HasUnfinishedRecord());
    parser->Flush(FlushReason::EndOfInput);
    EXPECT_EQ(Summary(out.Calls().back()), "05.03.2007 12:00:00|out|0|203|||0|0");
}

TEST_F(SmdrParser, SystemAndPartialLinesDoNotDisturbAMultiLineRecord)
{
    UseTemplate(TwoLines + Marked("System", "ALARM") + Marked("Partial", "RING") + Word("ExtPartial", 2));

    EXPECT_THAT(Feed({"05/03/07 09:00:00 ALARM", "to 1 2", "05/03/07 10:00:00 201", "RING 999", "to 555 61"}),
                ElementsAre("comment", "comment", "partial", "05.03.2007 10:00:00|out|0|201||555|0|61"));
    EXPECT_EQ(out.Calls()[2].ext, "999");
}

TEST_F(SmdrParser, SwapsDayAndMonthWhenALiveRecordShowsThem)
{
    FakeClock clock(At("2007-03-03 23:59:59"));
    UseTemplate(StartAndEnd);
    const QString line = "03/05/07 23:59:30 03/06/07 00:00:45";

    Feed({line}, ConnectionType::Tcp);
    clock.Advance(days(2));
    Feed({line}, ConnectionType::File);
    EXPECT_EQ(device.dateFormat, "");

    EXPECT_THAT(Feed({"Date", line}, ConnectionType::Tcp), ElementsAre("comment", "05.03.2007 23:59:30|out|0||||0|75"));

    device = {};
    device.Load(1);
    EXPECT_EQ(device.dateFormat, "MM/DD/YY");
    UseTemplate(StartAndEnd + Marked("Incoming", "in") + Word("CallDateIn", 1, "Format=DD/MM/YY") +
                Word("EndDateIn", 3, "Format=DD/MM/YY"));
    EXPECT_THAT(Feed({line, line + " in"}),
                ElementsAre("05.03.2007 23:59:30|out|0||||0|75", "05.03.2007 23:59:30|in|0||||0|75"));
}

TEST_F(SmdrParser, DecidesTheDateOrderOnlyOnce)
{
    const FakeClock clock(At("2007-03-05 12:00:00"));
    UseTemplate(OneLine);

    Feed({"05/03/07 10:00:00 5 201", "03/05/07 10:00:00 5 201"}, ConnectionType::Com);
    EXPECT_EQ(device.dateFormat, "");
}

} // namespace
} // namespace velmora::test
