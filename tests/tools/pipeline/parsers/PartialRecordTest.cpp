#include "ParserRig.h"
#include "support/FakeClock.h"
#include "tools/pipeline/parsers/VLMPartialRecordProcessor.h"

namespace velmora::test {
namespace {

using testing::ElementsAre;

class PartialRecords : public testing::Test
{
protected:
    PartialRecords() { processor->AddChildProcessor(out); }

    void Ring(const QString& trunk, const QString& ext, const QString& number)
    {
        VLMCall call{.type = RecordType::Partial, .isPartial = true, .trunk = trunk, .ext = ext, .dialNumber = number};
        processor->ProcessCall(call);
    }
    /// The summaries of the calls that a complete record on trunk 5 leads to.
    QStringList Complete(CallDirection direction)
    {
        const std::size_t before = out.Calls().size();
        VLMCall call{.operationId = 7,
                     .start = At("2026-12-26"),
                     .duration = 9s,
                     .direction = direction,
                     .trunk = "5",
                     .ext = "103"};
        processor->ProcessCall(call);

        QStringList summaries;
        for (const VLMCall& made : out.Calls())
            summaries.append(QString("%1|%2|%3").arg(Summary(made).section('|', 1), made.note).arg(made.operationId));
        return summaries.mid(qsizetype(before));
    }

    RecordingLog log;
    CallRecorder out;
    std::optional<VLMPartialRecordProcessor> processor{log};
};

TEST_F(PartialRecords, BecomeTheNumberAndTheUnansweredCallsOfTheirTrunk)
{
    Ring("5", "100", "left over");
    Ring("5", "", "111");
    Ring("5", "101", "111");
    Ring("6", "104", "666");
    Ring("5", "102", "111");
    Ring("5", "103", "222");

    EXPECT_THAT(Complete(CallDirection::Outgoing), ElementsAre("out|0|103|5||0|9||7"));
    EXPECT_THAT(Complete(CallDirection::Incoming),
                ElementsAre("in|3|102|5|222|0|0|VNA|7", "in|3|101|5|222|0|0|VNA|7", "in|0|103|5|222|0|9||7"));

    Ring("5", "101", "111");
    Ring("5", "", "333");
    EXPECT_THAT(Complete(CallDirection::Incoming), ElementsAre("in|0|103|5|333|0|9||7"));

    processor.reset();
    EXPECT_THAT(log.Lines(), ElementsAre("PRP: Часть промежуточных данных не была загружена. Количество записей - 1",
                                         "6 : 666 -> 104"));
}

TEST_F(PartialRecords, GiveWayToNewerOnesWhenThereAreTooMany)
{
    for (int count = 0; count < 102; ++count)
        Ring("5", QString::number(count), "111");

    EXPECT_THAT(log.Lines(), ElementsAre("PRP: Количество записей в буфере [PartialCalls] > 100"));
    EXPECT_EQ(Complete(CallDirection::Incoming).size(), 101);
}

} // namespace
} // namespace velmora::test
