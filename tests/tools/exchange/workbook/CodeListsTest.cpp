#include "tools/exchange/workbook/CodeLists.h"

#include "support/Support.h"

#include <gmock/gmock.h>

namespace velmora {
namespace {

TEST(CodeLists, ExpandsTheCodesOfAZone)
{
    const std::pair<QString, QStringList> cases[] = {
        {"495: 100-102; 77", {"495100", "495101", "495102", "77"}},
        {"7-9", {"7", "8", "9"}},
        // Numbers lose their leading zeros, as they always have.
        {"09-10", {"9", "10"}},
        {"5-3", {}},
        // No code between "," and a blank, nor from a lone ";".
        {"7812 , 7813,,  ; 7", {"7812", "7813", "7"}},
        // What follows ":" in its item is ignored; ";" anywhere in an item ends the prefix after it.
        {"812:1 2;3 4", {"81223", "4"}},
        {"", {}},
    };
    for (const auto& [codes, expected] : cases)
        EXPECT_EQ(ZoneCodeList(codes), expected) << codes.toStdString();
}

TEST(CodeLists, JoinsTheCountryToEachCode)
{
    EXPECT_EQ(SplitCodeList("7", " 4951, 49 52,, "), (QStringList{"74951", "74952"}));
    EXPECT_EQ(SplitCodeList("7", ""), QStringList());
}

TEST(CodeLists, CoversARangeOfNumbersWithCodes)
{
    const std::tuple<QString, QString, QStringList> cases[] = {
        {"с 9000000", "по 9099999", {"90"}},
        {"1000000", "2199999", {"21", "20", "1"}},
        {"1200000", "2999999", {"12", "13", "14", "15", "16", "17", "18", "19", "2"}},
        {"1234567", "1234567", {"1234567"}},
        {"1234560", "1234599", {"123456", "123457", "123458", "123459"}},
        {"0000000", "9999999", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
    };
    for (const auto& [from, to, expected] : cases)
        EXPECT_EQ(NumberRangeCodes(from, to), expected) << from.toStdString() << " " << to.toStdString();
}

TEST(CodeLists, RefusesARangeThatIsNoRange)
{
    const std::pair<QString, QString> cases[] = {
        {"9100000", "9099999"}, {"900000", "9099999"}, {"9000000", "90999999"}, {"9OOOOOO", "9099999"}, {"", ""},
    };
    for (const auto& [from, to] : cases)
        EXPECT_THAT(test::ThrownText([&from = from, &to = to] { NumberRangeCodes(from, to); }).toStdString(),
                    testing::StartsWith("Неправильный диапазон номеров"))
            << from.toStdString() << " " << to.toStdString();
}

} // namespace
} // namespace velmora
