#include "data/xml/TextManager.h"
#include "tests/ui/flash/FlashFixture.h"
#include "ui/flash/FlashTextIds.h"

#include <gmock/gmock.h>

#include <cstddef>
#include <string>

namespace
{
constexpr const char* TEXT_GROUP = "FlashTextIdTest";

// The count of zeros, then the tail; built in steps, which the optimiser reads without a false bounds
// warning.
template <typename Char>
std::basic_string<Char> ZerosThen(std::size_t count, const Char* tail)
{
    std::basic_string<Char> text(count, Char('0'));
    text += tail;
    return text;
}
} // namespace

class FlashTextIdTest : public FlashFixture
{
protected:
    FlashTextIdTest()
    {
        // Each line is an id, a semicolon and the text. The ids 8 and 16 tell the bases apart: 010
        // finds 8 only when read as octal, 0x10 finds 16 only when read as hexadecimal.
        char texts[] = "20310;Ein Controller zu viel\r\n16;Sechzehn\r\n8;Acht\r\n-3;Minus drei\r\n";
        TextManager::GetInstance()->ParseTextFile(texts, TEXT_GROUP);
    }

    // Unloading the group keeps these ids from reaching later tests.
    ~FlashTextIdTest() override { TextManager::GetInstance()->UnloadGroup(TEXT_GROUP); }
};

TEST_F(FlashTextIdTest, TextFieldsHoldingATextIdShowItsTextOthersStayAsAuthored)
{
    struct Case
    {
        std::string content;
        std::u16string shown;
    };
    // 4711 is a valid number but has no text, so the field keeps its digits.
    const Case cases[] = {
        {"20310", u"Ein Controller zu viel"},
        {"0x10", u"Sechzehn"},
        {"0X10", u"Sechzehn"},
        {"010", u"Acht"},
        {"+16", u"Sechzehn"},
        {"-3", u"Minus drei"},
        {"Score", u"Score"},
        {"16 Punkte", u"16 Punkte"},
        {"4711", u"4711"},
        {"", u""},
        // Octal 16 in 63 units is still read; in 64 it is not.
        {ZerosThen(61, "20"), u"Sechzehn"},
        {ZerosThen(62, "20"), ZerosThen(62, u"20")},
    };
    // Fields are named by row index, so the loop after loading can find the text of each row
    // again.
    std::string declaration = "swfdecl 1\n";
    for (std::size_t index = 0; index < std::size(cases); ++index)
        declaration += "textfield field" + std::to_string(index) + " \"" + cases[index].content + "\"\n";
    FlashFile* movie = Create("[CP]/Gui/texts.swf", declaration.c_str());
    ASSERT_NE(movie, nullptr);
    for (std::size_t index = 0; index < std::size(cases); ++index)
        EXPECT_EQ(SwfStandIn::GetTextFieldText(movie->GetPlayer(), "field" + std::to_string(index)), cases[index].shown)
            << '"' << cases[index].content << '"';
    FlashFile::Unload(movie);
}

TEST(FlashTextIdParseTest, ContentReadsAsAWholeIntegerLiteralThatFitsAnId)
{
    struct Case
    {
        std::u16string content;
        bool parsed;
        std::int32_t id;
    };
    // A leading 0 means octal, so 0777 is 7 x 64 + 7 x 8 + 7 = 511, and 08 fails on its second
    // digit. 0x80000000 is one above the largest id and is refused, not wrapped to a negative one.
    // White space is skipped at the ends but not between sign and digits. The string with a zero
    // inside is built with its length, as it would otherwise stop after the 1.
    const Case cases[] = {
        {u"0", true, 0},
        {u"-0x10", true, -16},
        {u"0777", true, 511},
        {u"2147483647", true, 2147483647},
        {u"-2147483648", true, INT32_MIN},
        {u"0x7FFFFFFF", true, 2147483647},
        {u"2147483648", false, 0},
        {u"0x80000000", false, 0},
        {u"99999999999999999999", false, 0},
        {u"0x", false, 0},
        {u"08", false, 0},
        {u"0xG", false, 0},
        {u"-", false, 0},
        {u"--1", false, 0},
        {u" 12", true, 12},
        {u"12 ", true, 12},
        {u"\t20310\r\n", true, 20310},
        {u" - 12", false, 0},
        {u"   ", false, 0},
        {u"12abc", false, 0},
        {u"2 players", false, 0},
        {std::u16string(u"1\0" u"2", 3), false, 0},
        {u"\uFF11\uFF12", false, 0},
    };
    for (const Case& row : cases)
    {
        std::int32_t id = 0;
        // Cutting each unit to a char is good enough for a failure message; the parser gets the
        // full content.
        const std::string shown(row.content.begin(), row.content.end());
        EXPECT_EQ(ParseTextId(row.content, id), row.parsed) << shown;
        EXPECT_EQ(id, row.id) << shown << ": a refused content writes no id";
    }
}
