#include "ParserRig.h"

namespace velmora::test {
namespace {

class ShippedTemplates : public ParserRig
{
protected:
    void Expect(std::initializer_list<std::pair<const char*, const char*>> linesAndSummaries)
    {
        for (const auto& [line, summary] : linesAndSummaries)
            EXPECT_EQ(Feed({line}).join('\n'), summary) << line;
        EXPECT_THAT(log.Lines(), testing::IsEmpty());
    }
};

TEST_F(ShippedTemplates, TakeNoPieceOfAnEndlessLineForACall)
{
    UseShippedTemplate("Panasonic", "KX-TDA", "A");
    EXPECT_EQ(Feed({QString(MaxLineBytes, '1')}).join('\n'), "comment");
}

// clang-format off

TEST_F(ShippedTemplates, PanasonicA)
{
    UseShippedTemplate("Panasonic", "KX-TDA", "A");
    Expect({
        {"\f  Date     Time    Ext CO        Dial Number        Ring Duration  Acc code  CD ", "comment"},
        {"26/12/26 08:25    MN ALM #510  10000 SMDR disconnect", "comment"},
        {"26/12/26 09:41     201 02 84957654321-                   01:02'25 7788       TR ", "26.12.2026 09:41:00|out|1|201|02|84957654321|0|3745"},
        {"26/12/26 01:06PM 12202 01 <I>4951234567             1'04 00:00'26", "26.12.2026 13:06:00|in|0|12202|01|4951234567|64|26"},
        {"26/12/26 09:45      49 01 <D>300<I>                 0'10 00:00'00            NA ", "26.12.2026 09:45:00|in|3|49|01||10|0"},
        {"26/12/26 09:46      49 01 <I>4951234567                                      RC ", "partial"},
        {"26/12/26 09:50     201    EXT202", "26.12.2026 09:50:00|int|0|201||202|0|0"},
    });
    EXPECT_EQ(out.Calls()[2].acctCode, "7788");
    EXPECT_EQ(out.Calls()[4].linePhoneNumber, "300");
}

TEST_F(ShippedTemplates, PanasonicB)
{
    UseShippedTemplate("Panasonic", "KX-TDA", "B");
    Expect({
        {"--------------------------------------------------------------------------------", "comment"},
        {"26/12/26 09:41    201 02 84957654321          00:02'25 EU00000.00            FW ", "26.12.2026 09:41:00|out|2|201|02|84957654321|0|145"},
        {"26/12/26 09:45   1202 21 <I>4951234567        00:00'12 EU00000.00", "26.12.2026 09:45:00|in|0|1202|21|4951234567|0|12"},
        {"26/12/26 09:50    201    EXT202", "26.12.2026 09:50:00|int|0|201||202|0|0"},
    });
}

TEST_F(ShippedTemplates, AvayaIpOffice)
{
    UseShippedTemplate("Avaya", "IP Office");
    Expect({
        {"Call Start,Connected Time,Ring Time,Caller,Direction", "comment"},
        {"2026/12/26 09:41:07,00:02:25,3,201,O,84957654321,84957654321,,0,17,0,E201,Ivanov,T9002,Line 2.0,0,0,,", "26.12.2026 09:41:07|out|0|201|T9002|84957654321|3|145"},
        {"2026/12/26 09:41:30,00:00:05,0,4950000000@sip.example,O,1234567,1234567,,0,21,0,E202,Popov,T9002,Line 2.0,0,0,,", "26.12.2026 09:41:30|out|0|202|T9002|1234567|0|5"},
        {"2026/12/26 09:42:00,00:00:19,7,4951234567@10.0.0.1,I,600,,,0,18,0,E219,Orlov,T9005,Line 5.0,0,0,,", "26.12.2026 09:42:00|in|0|219|T9005|4951234567|7|19"},
        {"2026/12/26 09:43:00,00:00:51,6,,I,201,,,0,19,0,T9007,Line 7.0,V9542,VM Channel 42,0,0,,", "26.12.2026 09:43:00|in|0||T9007||6|51"},
        {"2026/12/26 09:44:00,00:00:00,14,221,O,227,227,,1,20,0,E221,Petrov,E227,Sidorov,0,0,,", "26.12.2026 09:44:00|int|3|221||227|14|0"},
    });
}

TEST_F(ShippedTemplates, ThreeCx)
{
    UseShippedTemplate("3CX", "CDR");
    Expect({
        {"Call 1,A_1,00:02:25,2026/12/26 09:41:07,2026/12/26 09:41:15,2026/12/26 09:43:40,TerminatedBySrc,Ext.201,84957654321,201,10001,84957654321,,,,,1,2.42,default,Chain: Ext.201;84957654321;", "26.12.2026 09:41:07|out|0|201|10001|84957654321|0|145"},
        {"Call 2,A_2,,2026/12/26 09:42:00,,2026/12/26 09:42:09,Failed,Ext.201,84957654321,201,84957654321,84957654321,,,,,,,,", "26.12.2026 09:42:00|out|3|201||84957654321|0|0"},
        {"Call 3,A_3,00:00:30,2026/12/26 09:43:00,2026/12/26 09:43:01,2026/12/26 09:43:31,TerminatedBySrc,4951234567,Ext.800,10000,800,800,ReplacedDst,Ext.202,202,,,,,Chain: 4951234567;Ext.800;Ext.202;", "26.12.2026 09:43:00|in|1|800|10000|4951234567|0|30"},
        {"Call 4,A_4,00:00:06,2026/12/26 09:44:00,2026/12/26 09:44:00,2026/12/26 09:44:06,TerminatedBySrc,4951234567,EndCall,10001,EndCall,009,,,,,,,,Chain: 4951234567;EndCall;", "26.12.2026 09:44:00|in|0||10001|4951234567|0|6"},
        {"Call 5,A_5,00:00:10,2026/12/26 09:45:00,2026/12/26 09:45:02,2026/12/26 09:45:12,TerminatedByDst,Ext.201,Ext.202,201,202,202,,,,,,,,Chain: Ext.201;Ext.202;", "26.12.2026 09:45:00|int|0|201||202|0|10"},
        {"Call 6,A_6,00:00:00,2026/12/26 09:46:00,2026/12/26 09:46:00,2026/12/26 09:46:00,TerminatedBySrc,Ext.201,PickupExt.201,201,201,203,,,,,,,,Chain: Ext.201;PickupExt.201;", "26.12.2026 09:46:00|int|0|201||203|0|0"},
        {"Call 10000,A_10000,00:01:00,2026/12/26 09:47:00,2026/12/26 09:47:05,2026/12/26 09:48:05,TerminatedByDst,Ext.21,88001000000,21,10042,88001000000,,,,,1,1.00,default,Chain: Ext.21;88001000000;", "26.12.2026 09:47:00|out|0|21|10042|88001000000|0|60"},
        {"Call 10001,A_8,,2026/12/26 09:48:00,,2026/12/26 09:48:09,Failed_Cancelled,Ext.201,Ext.202,201,202,202,,,,,,,,", "26.12.2026 09:48:00|int|3|201||202|0|0"},
        {"Call 9,A_9,00:00:20,2026/12/26 09:49:00,2026/12/26 09:49:00,2026/12/26 09:49:20,TerminatedBySrc,Ext.201,VMail.999,201,999,999,,,,,,,,Chain: Ext.201;VMail.999;", "26.12.2026 09:49:00|int|0|201||999|0|20"},
        {"Call 10,A_10,00:00:07,2026/12/26 09:50:00,2026/12/26 09:50:00,2026/12/26 09:50:07,TerminatedByDst,Ext.201,EndCall,201,EndCall,8104930123,,EndCall,EndCall,,,,,Chain: Ext.201;;EndCall;", "26.12.2026 09:50:00|int|0|201||8104930123|0|7"},
    });
}

TEST_F(ShippedTemplates, Asterisk)
{
    UseShippedTemplate("Asterisk", "CDR");
    Expect({
        {"2026-12-26 09:41:07|8|145|ANSWERED||4950000000|84957654321|from=PJSIP/201-0000002a|to=PJSIP/trunk1-0000002b|", "26.12.2026 09:41:07|out|0|201|trunk1|84957654321|8|145"},
        {"2026-12-26 09:42:00|20|0|NO ANSWER||4951234567|s|from=SIP/trunk2-0000002c|to=SIP/202-0000002d|", "26.12.2026 09:42:00|in|3|202|trunk2|4951234567|20|0"},
        {"2026-12-26 09:43:00|0|12|ANSWERED||201|*97|from=PJSIP/201-0000002e|to=|", "26.12.2026 09:43:00|int|0|201||*97|0|12"},
    });
}

// clang-format on

} // namespace
} // namespace velmora::test
