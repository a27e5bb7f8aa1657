#include "tools/pipeline/parsers/FieldDescriptor.h"

#include "support/FakeClock.h"
#include "support/Printers.h"
#include "tools/base/VLMProfile.h"

#include <gmock/gmock.h>

namespace velmora::test {
namespace {

/// `keys` is "Key=value|Key=value".
CFieldDescriptor Field(const QString& keys)
{
    VLMProfile profile;
    profile.SetSection("Field");
    for (const QString& pair : keys.split('|', Qt::SkipEmptyParts))
        profile.SetParam(pair.section('=', 0, 0), pair.section('=', 1));
    return CFieldDescriptor::Load(profile, "Field");
}

TEST(FieldDescriptor, FindsAndCleansAValue)
{
    constexpr const char* Fails = "(fails)";
    const QString token = "PositionType=number|TokenSeparators=;,|Number=";
    const QString keyword = "PositionType=KEYWORD|Keyword=\"TR\",,\"IN\"|";
    const std::tuple<QString, const char*, const char*> cases[] = {
        {"", "anything", ""},
        {"FieldType=notused|Offset=0|Length=3", "anything", ""},
        {"Offset=10|Length=5", "0123456789ab", "ab"},
        {"Offset=10|Length=5", "0123456789", ""},
        {"Offset=1", "abc", Fails},
        {"Offset=|Length=2", "abc", Fails},
        {"Offset=2147483647|Length=2147483647", "abc", ""},
        {keyword + "Length=9", "IN 12 TR 7", " 7"},
        {keyword + "Length=9", "neither", ""},
        {keyword + "EndPositionType=SPEC_CHAR|SpecChars= /", "TR12/3", "12"},
        {keyword + "EndPositionType=SPEC_CHAR|SpecChars= /", "TR12", "12"},
        {keyword + "EndPositionType=SPEC_CHAR|SpecChars= /", "12TR", Fails},
        {keyword + "EndPositionType=KEYWORD|EndKeyword=END", "END TR12END", "12"},
        {keyword + "EndPositionType=KEYWORD|EndKeyword=END", "TR12", Fails},
        {keyword + "EndPositionType=KEYWORD_LENGTH", "TR1", Fails},
        {"PositionType=KEYWORD_BEGIN|Keyword=TR|EndPositionType=KEYWORD_LENGTH", "a TRb", "TR"},
        {token + "3", "a;b,c;d", "c"},
        {token + "3", R"("a";"b";"c";"d")", "c"},
        {token + "2", R"("a";"")", ""},
        {token + "2", R"(a;""b")", "b"},
        {token + "5", "a;b;c;d", Fails},
        {token + "0", "a", Fails},
        {token + "2|Offset=2", "a;E-201;c", "201"},
        {token + "2|Offset=2", "a;E;cdef", Fails},
        {"Offset=0|Length=9|RightFillChar=0", "1200", "12"},
        {"Offset=0|Length=9|RightFillChar=0", "000", "0"},
        {"Offset=0|Length=9|TrimLeft=да|TrimRight=1|CharsToRemove=-(|LeftFillChar=0", " (0-012 ", "12"},
        {"Offset=0|Length=9|MaxLength=4", "123456", "1234"},
        {"Offset=0|Length=9|MaxLength=4|CutFrom=left", "123456", "3456"},
    };
    for (const auto& [keys, line, value] : cases)
        EXPECT_EQ(Field(keys).Extract(QString(line)).value_or(Fails), value) << keys << " on " << line;
}

TEST(FieldDescriptor, MatchesAValueByTextOrLength)
{
    const CFieldDescriptor field = Field("Keyword=TR,#LENGTH(>6),#length(<1),#length(=4)");
    for (const auto& [value, matches] :
         {std::pair{"TR", true}, {"tr", false}, {"1234567", true}, {"123456", false}, {"", true}, {"1234", true}})
        EXPECT_EQ(field.MatchValue(QString(value)), matches) << value;
}

TEST(FieldDescriptor, DecodesDates)
{
    const FakeClock clock(At("2027-01-02 10:00:00"));
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"dd.mm.yy", "05.03.07", "05.03.2007"},
        {"DD.MM.YY", " 5. 3.85", "05.03.1985"},
        {"YYYYMMDD", "20240229", "29.02.2024"},
        {"DD.MM.YY", "31.04.07", "none"},
        {"DD.MM.YY", "05.03", "none"},
        {"DD.MM.YY", "Date", "none"},
        {"DD/MM", "02/01", "02.01.2027"},
        {"DD/MM", "31/12", "31.12.2026"},
        {"DDMMYYYYYYYYYY", "01012147483647", "none"},
        {"DD/MM/YY", "2x/6y/zz", "none"},
        {"DD/MM/YY", "05/03/zz", "none"},
        {"DD/MM/YY", "05/-3/07", "none"},
    };
    for (const auto& [format, value, expected] : cases)
    {
        const std::optional<DateTime> date = Field(QString("Format=") + format).GetDate(QString(value));
        EXPECT_EQ(date ? FormatDate(*date) : "none", expected) << value;
    }
}

TEST(FieldDescriptor, DecodesTimesAndDurations)
{
    const std::tuple<const char*, const char*, const char*> times[] = {
        {"HH:MM", "07:15 pm", "19:15:00"},
        {"HH:MM", "12:05АМ", "00:05:00"},
        {"HH:MM", "12:05ПП", "12:05:00"},
        {"HH:MM", "24:00", "none"},
        {"HH:MM:SS", "23:59:60", "none"},
        {"", "9:05 PM", "21:05:00"},
        {"", "soon", "none"},
        {"HH:MM:SS", " 9:05:07", "09:05:07"},
    };
    for (const auto& [format, value, expected] : times)
    {
        const std::optional<TimeOfDay> time = Field(QString("Format=") + format).GetTime(value);
        EXPECT_EQ(time ? FormatTime(*time) : "none", expected) << value;
    }

    for (const auto& [format, value, expected] : {std::tuple{"HH:MM:SS", "01:02:03", 3723},
                                                  {"MMM'SS", "100'05", 6005},
                                                  {"sec", " 4000", 4000},
                                                  {"HH:MM:SS", "", 0}})
        EXPECT_EQ(Field(QString("Format=") + format).GetDuration(QString(value)).count(), expected) << value;
}

} // namespace
} // namespace velmora::test
