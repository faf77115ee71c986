/*
 * Checks how values travel between the engine and a movie's variables through the static setters
 * and getters of FlashFile. Setters are table rows run against a movie that declares its
 * variables, and the whole variable map is compared before and after, so that a stray write shows
 * up as well. A second movie without declarations shows what is created on demand. The getter
 * tests write first and read back afterwards, including missing names, wrong types and buffers
 * that are too short.
 */
#include "foundation/text/Text.h"
#include "tests/ui/flash/FlashFixture.h"
#include "tests/ui/flash/FlashTestMovies.h"

#include <gmock/gmock.h>

#include <functional>

namespace
{
// One setter call with its expected effect. The same type serves the refused calls, where variable
// and value are null because nothing may change.
struct SetCase
{
    // Names the row in failure messages.
    const char* what;
    // Returns the setter's own result, so a row checks both the answer and the effect. The
    // unsigned row passes 4000000000, which is above the signed 32-bit maximum and would come out
    // negative if it went through a signed integer.
    std::function<bool(FlashFile*)> set;
    const char* variable;
    // The value as text, the form in which the variable map reports it: strings carry quotes and
    // are UTF-8, so U+1F600, two UTF-16 units, becomes the four bytes F0 9F 98 80. Null and empty
    // strings leave a quoted empty string, and their rows follow rows that put text into the
    // title, so there is something to overwrite.
    const char* value;
};

// Each setter on the strict movie, with the variable it writes and the value it leaves.
const SetCase STRICT_SETS[] = {
    {"SetBool", [](FlashFile* m) { return FlashFile::SetBool(m, "flag", true); }, "flag", "true"},
    {"SetInt", [](FlashFile* m) { return FlashFile::SetInt(m, "points", -5); }, "points", "-5"},
    {"SetUInt", [](FlashFile* m) { return FlashFile::SetUInt(m, "count", 4000000000u); }, "count", "4000000000"},
    {"SetFloat", [](FlashFile* m) { return FlashFile::SetFloat(m, "scale", 1.5f); }, "scale", "1.5"},
    {"SetString", [](FlashFile* m) { return FlashFile::SetString(m, "title", String("Hallo")); }, "title", "\"Hallo\""},
    {"SetChars", [](FlashFile* m) { return FlashFile::SetChars(m, "title", "Chars"); }, "title", "\"Chars\""},
    {"SetChars null", [](FlashFile* m) { return FlashFile::SetChars(m, "title", nullptr); }, "title", "\"\""},
    {"SetWideString", [](FlashFile* m) { return FlashFile::SetWideString(m, "title", Text(u"Gr\u00FC\u00DFe")); },
     "title", "\"Gr\xC3\xBC\xC3\x9F" "e\""},
    {"SetWideString empty", [](FlashFile* m) { return FlashFile::SetWideString(m, "title", Text()); }, "title", "\"\""},
    {"SetWideChars", [](FlashFile* m) { return FlashFile::SetWideChars(m, "title", u"x\U0001F600"); }, "title",
     "\"x\xF0\x9F\x98\x80\""},
    {"SetWideChars null", [](FlashFile* m) { return FlashFile::SetWideChars(m, "title", nullptr); }, "title", "\"\""},
    {"SetBoolElement", [](FlashFile* m) { return FlashFile::SetBoolElement(m, "flags", 2, true); }, "flags[2]", "true"},
    {"SetIntElement", [](FlashFile* m) { return FlashFile::SetIntElement(m, "values", 3, 7); }, "values[3]", "7"},
    {"SetUIntElement", [](FlashFile* m) { return FlashFile::SetUIntElement(m, "counts", 1, 9); }, "counts[1]", "9"},
    {"SetFloatElement", [](FlashFile* m) { return FlashFile::SetFloatElement(m, "scales", 0, 0.25f); }, "scales[0]",
     "0.25"},
    {"SetStringElement", [](FlashFile* m) { return FlashFile::SetStringElement(m, "titles", 1, String("a")); },
     "titles[1]", "\"a\""},
    {"SetCharsElement null", [](FlashFile* m) { return FlashFile::SetCharsElement(m, "titles", 2, nullptr); },
     "titles[2]", "\"\""},
    {"SetWideStringElement", [](FlashFile* m) { return FlashFile::SetWideStringElement(m, "titles", 0, Text(u"b")); },
     "titles[0]", "\"b\""},
    {"SetMemberBool",
     [](FlashFile* m) { return FlashFile::SetMemberBool(m, {"messageBox", "messageWindow"}, "visible", true); },
     "messageBox.messageWindow.visible", "true"},
};

// Calls the strict movie refuses; none changes a variable.
const SetCase STRICT_REFUSALS[] = {
    {"undeclared variable", [](FlashFile* m) { return FlashFile::SetInt(m, "score", 5); }, nullptr, nullptr},
    {"empty name", [](FlashFile* m) { return FlashFile::SetInt(m, String(), 5); },
     nullptr, nullptr},
    {"element past the end", [](FlashFile* m) { return FlashFile::SetIntElement(m, "values", 5, 7); }, nullptr,
     nullptr},
    {"element of a variable", [](FlashFile* m) { return FlashFile::SetIntElement(m, "points", 0, 7); }, nullptr,
     nullptr},
    {"element of an undeclared array", [](FlashFile* m) { return FlashFile::SetIntElement(m, "scores", 0, 7); },
     nullptr, nullptr},
    {"value over an object", [](FlashFile* m) { return FlashFile::SetInt(m, "messageBox", 1); }, nullptr, nullptr},
    {"undeclared member object",
     [](FlashFile* m) { return FlashFile::SetMemberWideString(m, {"messageBox", "popup"}, "text", Text(u"x")); },
     nullptr, nullptr},
};
} // namespace

class FlashValuesTest : public FlashFixture
{
protected:
    ~FlashValuesTest() override
    {
        FlashFile::Unload(m_strict);
        FlashFile::Unload(m_permissive);
    }

    // Returns a snapshot by value, which later setter calls do not alter; the before and after
    // comparisons depend on that.
    SwfVariables Variables(const FlashFile* movie) const { return SwfStandIn::GetVariables(movie->GetPlayer()); }

    // Both movies are made anew for every test, so values written in one do not reach another.
    FlashFile* m_strict = Create("[CP]/Gui/strict.swf", FlashTestMovies::STRICT);
    FlashFile* m_permissive = Create("[CP]/Gui/permissive.swf", FlashTestMovies::PERMISSIVE);
};

TEST_F(FlashValuesTest, EverySetterWritesItsVariableOrElementOfADeclaringMovie)
{
    for (const SetCase& row : STRICT_SETS)
    {
        // Taken again for each row, because the rows run on the same movie and their writes add
        // up.
        const SwfVariables before = Variables(m_strict);
        EXPECT_TRUE(row.set(m_strict)) << row.what;
        SwfVariables expected = before;
        // Only this entry may differ. For the row that sets element 3 of values, the expected map
        // is the old one with values[3] as 7 and its neighbours untouched.
        expected[row.variable] = row.value;
        EXPECT_EQ(Variables(m_strict), expected) << row.what << ": only " << row.variable << " changes";
    }
}

TEST_F(FlashValuesTest, AStrictMovieRefusesWhatItDoesNotDeclareAPermissiveOneCreatesIt)
{
    const SwfVariables before = Variables(m_strict);
    for (const SetCase& row : STRICT_REFUSALS)
        EXPECT_FALSE(row.set(m_strict)) << row.what;
    // Compared once after all refusals: a refused call must leave no partial result, such as an
    // object created on the way to a member.
    EXPECT_EQ(Variables(m_strict), before);

    EXPECT_TRUE(FlashFile::SetInt(m_permissive, "points", 5));
    // Writing element 3 of an array that does not exist creates it up to that index, which is why
    // elements 0 to 2 are expected as 0 below.
    EXPECT_TRUE(FlashFile::SetIntElement(m_permissive, "values", 3, 7));
    EXPECT_TRUE(FlashFile::SetMemberWideString(m_permissive, {"messageBox", "messageWindow"}, "text", Text(u"Hi")));
    EXPECT_FALSE(FlashFile::SetInt(m_permissive, "", 5)) << "an empty name is no name";
    // Creating on demand does not extend to changing a kind: points already holds a plain number,
    // so it cannot be indexed.
    EXPECT_FALSE(FlashFile::SetIntElement(m_permissive, "points", 0, 1)) << "a variable is no array";
    EXPECT_THAT(Variables(m_permissive),
                ::testing::ElementsAre(::testing::Pair("messageBox.messageWindow.text", "\"Hi\""),
                                       ::testing::Pair("points", "5"), ::testing::Pair("values[0]", "0"),
                                       ::testing::Pair("values[1]", "0"), ::testing::Pair("values[2]", "0"),
                                       ::testing::Pair("values[3]", "7")));
}

TEST_F(FlashValuesTest, GettersReadWhatWasSetAndAnswerFalseOtherwise)
{
    ASSERT_TRUE(FlashFile::SetBool(m_strict, "flag", true));
    ASSERT_TRUE(FlashFile::SetInt(m_strict, "points", -5));
    ASSERT_TRUE(FlashFile::SetUInt(m_strict, "count", 7));
    ASSERT_TRUE(FlashFile::SetFloat(m_strict, "scale", 0.5f));
    ASSERT_TRUE(FlashFile::SetBoolElement(m_strict, "flags", 1, true));
    ASSERT_TRUE(FlashFile::SetUIntElement(m_strict, "counts", 2, 8));
    ASSERT_TRUE(FlashFile::SetFloatElement(m_strict, "scales", 1, 2.5f));
    ASSERT_TRUE(FlashFile::SetMemberBool(m_strict, {"messageBox", "messageWindow"}, "visible", true));

    bool flag = false;
    std::int32_t points = 0;
    std::uint32_t count = 0;
    float scale = 0.0f;
    EXPECT_TRUE(FlashFile::GetBool(m_strict, "flag", flag) && flag);
    EXPECT_TRUE(FlashFile::GetInt(m_strict, "points", points) && points == -5);
    EXPECT_TRUE(FlashFile::GetUInt(m_strict, "count", count) && count == 7);
    EXPECT_TRUE(FlashFile::GetFloat(m_strict, "scale", scale) && scale == 0.5f);
    EXPECT_TRUE(FlashFile::GetBoolElement(m_strict, "flags", 1, flag) && flag);
    // This element is not set above; 5 is the value the movie itself starts with. The output still
    // holds -5 from the earlier read, so the comparison proves a write.
    EXPECT_TRUE(FlashFile::GetIntElement(m_strict, "values", 4, points) && points == 5);
    EXPECT_TRUE(FlashFile::GetUIntElement(m_strict, "counts", 2, count) && count == 8);
    EXPECT_TRUE(FlashFile::GetFloatElement(m_strict, "scales", 1, scale) && scale == 2.5f);
    EXPECT_TRUE(FlashFile::GetMemberBool(m_strict, {"messageBox", "messageWindow"}, "visible", flag) && flag);

    // Preset to true before each failing read, so that false can only come from the getter.
    flag = true;
    EXPECT_FALSE(FlashFile::GetBool(m_strict, "missing", flag));
    EXPECT_FALSE(flag) << "the boolean getters write their output always";
    flag = true;
    EXPECT_FALSE(FlashFile::GetBoolElement(m_strict, "flags", 3, flag));
    EXPECT_FALSE(flag);
    flag = true;
    EXPECT_FALSE(FlashFile::GetMemberBool(m_strict, {"messageBox", "popup"}, "visible", flag));
    EXPECT_FALSE(flag);
    EXPECT_FALSE(FlashFile::GetInt(m_strict, "flag", points)) << "a boolean is not read as a number";
    EXPECT_FALSE(FlashFile::GetFloat(m_permissive, "scale", scale)) << "reading creates nothing";
    // The failed read above must not have added the variable, even to a movie that creates what is
    // written to it.
    EXPECT_TRUE(Variables(m_permissive).empty());
}

TEST_F(FlashValuesTest, StringGettersFillTheBufferWithWhatFitsWithoutCuttingACharacter)
{
    ASSERT_TRUE(FlashFile::SetWideChars(m_strict, "title", u"ab\U0001F600"));
    ASSERT_TRUE(FlashFile::SetStringElement(m_strict, "titles", 2, String("Gr\xC3\xBC\xC3\x9F" "e")));
    struct Case
    {
        // Counts the terminator, in UTF-16 units for the wide text and in bytes for the narrow
        // one. With 4 there is room for three: the wide text stops after "ab" because the
        // surrogate pair needs two units, and the narrow one after "Gr" because the third byte
        // would be half of a two-byte character. With 5 the pair fits, and so does the first
        // two-byte character.
        std::uint32_t maximumLength;
        std::u16string wide;
        std::string narrow;
    };
    const Case cases[] = {
        {16, u"ab\U0001F600", "Gr\xC3\xBC\xC3\x9F" "e"},
        {4, u"ab", "Gr"},
        {5, u"ab\U0001F600", "Gr\xC3\xBC"},
        {1, u"", ""},
    };
    for (const Case& row : cases)
    {
        char16_t wide[16];
        char narrow[16];
        // A value no row expects, so a length left unwritten is noticed, also in the row that
        // expects 0.
        std::uint32_t wideLength = 99;
        std::uint32_t narrowLength = 99;
        // Shortened text still counts as success; the length tells how much was stored, without
        // the terminator.
        EXPECT_TRUE(FlashFile::GetWideString(m_strict, "title", row.maximumLength, wideLength, wide));
        EXPECT_TRUE(FlashFile::GetStringElement(m_strict, "titles", 2, row.maximumLength, narrowLength, narrow));
        EXPECT_EQ(std::u16string(wide), row.wide) << row.maximumLength;
        EXPECT_EQ(wideLength, row.wide.size());
        EXPECT_EQ(std::string(narrow), row.narrow) << row.maximumLength;
        EXPECT_EQ(narrowLength, row.narrow.size());
    }
    char16_t buffer[4];
    std::uint32_t length = 0;
    EXPECT_FALSE(FlashFile::GetWideStringElement(m_strict, "values", 0, 4, length, buffer)) << "a number is no text";
}
