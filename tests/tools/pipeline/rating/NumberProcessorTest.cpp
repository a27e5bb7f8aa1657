#include "support/DatabaseTest.h"
#include "support/Support.h"
#include "tools/base/VLMProfile.h"
#include "tools/pipeline/books/VLMRefbookManager.h"
#include "tools/pipeline/rating/VLMNumberProcessor.h"

namespace velmora {
namespace {

class NumberProcessor : public test::DatabaseTest
{
protected:
    VLMCall Dial(const QString& number, VLMCall call = {})
    {
        call.SetDialNumber(number);
        VLMNumberProcessor(m_books).ProcessCall(call);
        return call;
    }

    VLMRefbookManager m_books;
};
VLM_ON_BOTH_ENGINES(NumberProcessor);

TEST_P(NumberProcessor, FindsTheFullNumberItsCodeAndItsCategory)
{
    Db().Run(R"(
        UPDATE [settings] SET [InternationalPrefix] = '810, ', [DefaultRegionCode] = '22';
        DELETE FROM [tel_code];
        INSERT INTO [tel_code] ([Country_code], [City_code], [Region_code], [IsMobile]) VALUES
            ('7', '495', NULL, 0), ('7', '495', '31', 0), ('7', '496', '', 0), ('7', '496', '22', 0), (' 7', '8 12', '', 0),
            ('7', '916', '12', 1), ('49', NULL, NULL, NULL), ('49', '30', '', 0))");

    using enum CallCategory;
    for (const auto& [dialled, isdn, rest, category] : {std::tuple{"02", "02", "02", Local},
                                                        {"1234567", "74951234567", "1234567", Local},
                                                        {"84951234567", "74951234567", "1234567", Local},
                                                        {"84953112345", "74953112345", "12345", Area},
                                                        {"827654321", "74967654321", "7654321", Area},
                                                        {"84962212345", "74962212345", "12345", Local},
                                                        {"88121234567", "78121234567", "1234567", LongDistance},
                                                        {"89161234567", "79161234567", "1234567", Mobile},
                                                        {"810493012345", "493012345", "12345", International},
                                                        {"+493012345", "493012345", "12345", International},
                                                        {"810498912345", "498912345", "8912345", International},
                                                        {"83431234567", "73431234567", "83431234567", CodeNotFound}})
    {
        const VLMCall call = Dial(dialled);
        EXPECT_EQ(std::tuple(call.isdn, call.phoneNumber, call.category), std::tuple(isdn, rest, category)) << dialled;
    }
}

TEST_P(NumberProcessor, GivesTheNumberOfTheContactInDigits)
{
    for (const auto& [dialled, digits] : {std::pair{"1234567", "74951234567"},
                                          {"8(495)123-45-67", "74951234567"},
                                          {"1234567#20", "74951234567#20"},
                                          {"", ""}})
        EXPECT_EQ(Dial(dialled).contactNumber, digits) << dialled;
}

TEST_P(NumberProcessor, EveryMatchingRuleAssignsAndTheLongestPrefixReplaces)
{
    Db().Run(R"(
        INSERT INTO [replace_map] ([Position], [Source_Prefix], [Source_Ext], [Source_CallCategory], [Destination_Prefix],
                                   [Destination_Trunk], [Destination_OperatorId], [Destination_CallCategory]) VALUES
            (3, '853', NULL, NULL, '999', 'last', 77, NULL),
            (1, '853', NULL, 0, '8', 'first', 2, 0),
            (2, '85', NULL, NULL, '555', NULL, NULL, NULL),
            (4, '9?', NULL, NULL, '', NULL, NULL, NULL),
            (5, NULL, '12', 5, NULL, NULL, NULL, 3))");

    const VLMCall viaCarrier = Dial("8538121234567");
    EXPECT_EQ(viaCarrier.dialNumber, "88121234567");
    EXPECT_EQ(viaCarrier.category, CallCategory::LongDistance);
    EXPECT_EQ(viaCarrier.trunk, "last");
    EXPECT_EQ(viaCarrier.operatorId, 2) << "operator 77 does not exist";

    EXPECT_EQ(Dial("9012345").dialNumber, "2345");
    EXPECT_EQ(Dial("9").dialNumber, "9");
    EXPECT_EQ(Dial("1853123").dialNumber, "1853123");
    EXPECT_EQ(Dial("89161234567", {.ext = "312"}).category, CallCategory::LongDistance);
    EXPECT_EQ(Dial("89161234567", {.ext = "313"}).category, CallCategory::Mobile);
}

TEST_P(NumberProcessor, ABillBringsItsOwnPrefixesAndRules)
{
    const QString path = Installation().TempPath("bill.ini");
    test::WriteFile(path, "[DialRule]\nInternationalPrefix = \"+\"\n[NumberReplace]\n380 = \"0\"\n");
    VLMProfile billTemplate;
    ASSERT_TRUE(billTemplate.Init(path));
    VLMNumberProcessor processor(m_books, billTemplate);

    for (const auto& [dialled, isdn, category] : {std::tuple{"380671234567", "380671234567", CallCategory::Mobile},
                                                  {"+74951234567", "74951234567", CallCategory::International},
                                                  {"2345678", "380452345678", CallCategory::Local}})
    {
        VLMCall call{.dialNumber = dialled};
        processor.ProcessCall(call);
        EXPECT_EQ(std::pair(call.isdn, call.category), std::pair(QString(isdn), category)) << dialled;
    }
}

TEST_P(NumberProcessor, ABookThatFailedToLoadIsLoadedAtTheNextRequest)
{
    DbHelperRelease();
    EXPECT_THROW(m_books.Codes(), DbException);

    DbHelperInit(Installation().Address());
    EXPECT_EQ(VLMNumberProcessor::InitForTapiHub(m_books)->FindCode("74951234567").remainder, "1234567");
}

} // namespace
} // namespace velmora
