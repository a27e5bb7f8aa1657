#include "cti/SimpleXmlProtocol.h"
#include "support/FakeClock.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace velmora::cti {
namespace {

using Result = CSimpleXmlProtocol::Result;

CTelegram AlarmWith(QStringView name, const QString& value)
{
    CTelegram telegram;
    telegram.SetKind(Kind::AlarmRequest);
    telegram.SetParam(name, value);
    return telegram;
}

TEST(Telegram, TravelsAsEscapedWindows1251InOrdinalOrder)
{
    CTelegram telegram = AlarmWith(param::CommandCode, "6005");
    telegram.SetParam(param::CallGuid, "a<b/c>\\Я\t");
    telegram.SetParamDate(param::OfferTime, test::At("2026-12-26"));

    EXPECT_EQ(CSimpleXmlProtocol::Encode(telegram), QByteArray("<AlarmRequest>\r\n"
                                                               "  <CALL_GUID>a\\<b\\/c\\>\\\\\xDF\t</CALL_GUID>\r\n"
                                                               "  <CommandCode>6005</CommandCode>\r\n"
                                                               "  <DT_OFFER>2026-12-26 00:00:00</DT_OFFER>\r\n"
                                                               "</AlarmRequest>\r\n\r\n"));
}

TEST(Telegram, IsDecodedWhereverTheBlocksEnd)
{
    CTelegram sent = CTelegram::Command(Code::Dial, Module::CallCentre, Module::Manager);
    sent.SetParam(param::UserComment, "Привет\r\n</a>\\");
    sent.SetParamDate(param::OfferTime, test::At("2026-12-26 17:05:00"));
    sent.SetParamDate(param::ConnectTime, std::nullopt);
    const QByteArray bytes = CSimpleXmlProtocol::Encode(sent)->repeated(2);

    for (qsizetype cut = 0; cut <= bytes.size(); ++cut)
    {
        CSimpleXmlProtocol protocol;
        std::vector<CTelegram> decoded;
        ASSERT_EQ(protocol.Decode(bytes.first(cut), decoded), Result::Ok);
        ASSERT_EQ(protocol.Decode(bytes.sliced(cut), decoded), Result::Ok);
        ASSERT_EQ(decoded.size(), 2u) << cut;
        EXPECT_EQ(decoded[1].GetCode(), Code::Dial);
        EXPECT_EQ(decoded[1].GetSequenceNo(), sent.GetSequenceNo());
        EXPECT_EQ(decoded[0].GetParam(param::UserComment), sent.GetParam(param::UserComment));
        EXPECT_EQ(decoded[0].GetParamDate(param::OfferTime), test::At("2026-12-26 17:05:00"));
        EXPECT_FALSE(decoded[0].GetParamDate(param::ConnectTime));
    }
}

TEST(Telegram, AMalformedOneIsDroppedAndItsNeighboursAreKept)
{
    const QByteArray good = "<AlarmRequest></AlarmRequest>";
    for (const char* bad : {"x", "<>", "<alarmrequest>", "< AlarmRequest>", "<AlarmRequest><A>1</B>",
                            "<AlarmRequest><A>\x07</A>", "<AlarmRequest></AlarmResponse>"})
    {
        CSimpleXmlProtocol protocol;
        std::vector<CTelegram> decoded;
        EXPECT_EQ(protocol.Decode(QByteArray(good + bad + good), decoded), Result::Malformed) << bad;
        EXPECT_EQ(protocol.Decode(good, decoded), Result::Ok) << bad;
        EXPECT_EQ(decoded.size(), 2u) << bad;
    }
}

TEST(Telegram, BothEndsHoldTheSizeLimit)
{
    const qsizetype room = CSimpleXmlProtocol::MaxMessageSize - CSimpleXmlProtocol::Encode(AlarmWith(u"A", ""))->size();
    const auto largest = CSimpleXmlProtocol::Encode(AlarmWith(u"A", QString(room, u'я')));
    EXPECT_FALSE(CSimpleXmlProtocol::Encode(AlarmWith(u"A", QString(room + 1, u'я'))));

    CSimpleXmlProtocol protocol;
    std::vector<CTelegram> decoded;
    EXPECT_EQ(protocol.Decode(largest.value().repeated(2), decoded), Result::Ok);
    EXPECT_EQ(protocol.Decode(QByteArray("<AlarmRequest><A>" + QByteArray(8192, 'x')), decoded), Result::TooLong);
    EXPECT_EQ(decoded.size(), 2u);
}

TEST(Telegram, SequenceNumbersWrapPastTheOneThatMeansNone)
{
    EXPECT_EQ(SequenceNoAfter(INT_MAX), INT_MIN);
    EXPECT_EQ(SequenceNoAfter(-2), 1);
}

TEST(Telegram, ADumpHidesThePassword)
{
    EXPECT_EQ(AlarmWith(param::Password, "secret").Dump(),
              "DIRECTION -> OUTGOING\r\nCODE -> 0\r\nTYPE -> 3\r\nSEQUENCE_NO -> -1\r\nPassword -> ***\r\n");
}

} // namespace
} // namespace velmora::cti
