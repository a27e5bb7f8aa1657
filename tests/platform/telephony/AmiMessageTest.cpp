#include "platform/telephony/asterisk/AmiMessage.h"

#include "common/Exception.h"
#include "platform/telephony/asterisk/AsteriskSettings.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

TEST(AmiMessage, IsReadByteByByteDespiteTheGreetingAndStrayLineEnds)
{
    const QByteArray stream = "Asterisk Call Manager/11.0.0\r\nResponse: Success\r\nMessage: Done\n\r\n\r\n\r\n"
                              "Event: Newstate\r\nDestCallerIDName: Анна: дома\r\nCallerIDName: <unknown>\r\n\r\n";
    AmiReader reader;
    std::vector<AmiMessage> messages;
    for (const char byte : stream)
        std::ranges::copy(reader.Read({&byte, 1}).value(), std::back_inserter(messages));

    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Get(u"message"), "Done");
    EXPECT_EQ(messages[1].Get(u"Dest", u"CallerIDName"), "Анна: дома");
    EXPECT_EQ(messages[1].Get(u"CallerIDName"), "");
    EXPECT_FALSE(reader.Read(QByteArray("A: b\r\n").repeated(100'000)));
}

TEST(AmiMessage, ALineBreakNeverReachesTheWire)
{
    EXPECT_THROW((AmiMessage{{"Action", "Ping"}, {"Exten", "1\nAction: Command"}}.ToBytes()), VLMCommonException);
}

TEST(LinePlan, TellsExtensionsFromTrunks)
{
    const LinePlan plan({"1??", "20*"}, {"city", "voip-out:7", "1000"});
    for (const auto& [device, address] : {std::pair{"PJSIP/101", "EXT 101"},
                                          {"PJSIP/2001", "EXT 2001"},
                                          {"PJSIP/city", "CO 1"},
                                          {"PJSIP/voip-out", "CO 7"},
                                          {"PJSIP/1000", "CO 3"},
                                          {"PJSIP/1010", ""},
                                          {"PJSIP/1ab", ""},
                                          {"Local/101", ""}})
        EXPECT_EQ(plan.LineOf(QString(device)).address, address) << device;
}

} // namespace
} // namespace velmora
