/*
 * Tests the helpers around String: wildcard matching, character classes, number and boolean
 * conversion, splitting and tokenizing. Tokens and Pieces collect results into std::string lists,
 * so a case can state its whole expected outcome. Split and the tokenizer differ in how they read
 * a delimiter: Split looks for the whole text, while the tokenizer treats each character as a
 * delimiter of its own.
 */
#include "foundation/text/CharacterClass.h"
#include "foundation/text/StringConversions.h"
#include "foundation/text/StringTokenizer.h"
#include "foundation/text/Wildcard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Stops on the remaining count and not on an empty result, because an empty token is a valid one.
// The tokenizer is used up afterwards and needs a new Tokenize call before it can be read again.
std::vector<std::string> Tokens(StringTokenizer& tokenizer)
{
    std::vector<std::string> tokens;
    while (tokenizer.GetRemaining() > 0)
        tokens.emplace_back(tokenizer.Next().GetCString());
    return tokens;
}

std::vector<std::string> Pieces(const char* text, const char* delimiter)
{
    std::vector<String> pieces;
    String::Split(text, delimiter, pieces);
    std::vector<std::string> names;
    for (const String& piece : pieces)
        names.emplace_back(piece.GetCString());
    return names;
}
} // namespace

TEST(Wildcard, MatchesWholeTexts)
{
    // The pattern must cover the whole text, so "ab" does not match "abc". In "abcbc" against
    // "a*bc" the star must first reach past the earlier "bc", which leaves text over. '*' may
    // stand for nothing but '?' needs one character, so "a*?b" fails on "ab".
    const struct
    {
        const char* text;
        const char* pattern;
        bool match;
        bool matchNoCase;
    } cases[] = {
        {"abc", "a*", true, true},      {"abc", "a?c", true, true},      {"abc", "A*", false, true},
        {"", "*", true, true},          {"", "?", false, false},         {"abc", "ab", false, false},
        {"abc", "*c", true, true},      {"abcbc", "a*bc", true, true},   {"ab", "a*?b", false, false},
        {"axbyc", "a*b*c", true, true}, {"abc", "**", true, true},       {"x.XML", "*.xml", false, true},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
        EXPECT_EQ(MatchWildcardNoCase(c.text, c.pattern), c.matchNoCase) << c.text << " ~ " << c.pattern;
    }
}

TEST(CharacterClass, WhitespaceSetsAndCase)
{
    for (const char ch : {' ', '\t', '\r', '\n'})
    {
        EXPECT_TRUE(IsWhitespace(ch));
        EXPECT_TRUE(IsAsciiWhitespace(ch));
        EXPECT_TRUE(IsWideWhitespace(static_cast<char16_t>(ch)));
    }
    // The vertical tab is not whitespace here, unlike for the standard isspace.
    EXPECT_FALSE(IsWhitespace('\v'));
    // Only codes of 128 and above are refused; any lower code is judged by its char.
    const struct
    {
        int code;
        bool whitespace;
    } asciiCases[] = {{128 + ' ', false}, {-96, false}, {-256 + ' ', true}, {-256 + '\n', true}};
    // The code -224 has the low byte 0x20, so as a char it is a space and passes. The code -96
    // becomes the byte 0xA0, which is no whitespace, and 160 is refused before that step.
    for (const auto& c : asciiCases)
        EXPECT_EQ(IsAsciiWhitespace(c.code), c.whitespace) << c.code;
    EXPECT_FALSE(IsWideWhitespace(u'\u00A0'));
    EXPECT_EQ(ToUpperChar('q'), 'Q');
    EXPECT_EQ(ToLowerChar('Q'), 'q');
    EXPECT_EQ(ToLowerChar('\xC4'), '\xC4'); // bytes above 127 stay
}

TEST(StringConversions, NumbersAndBooleans)
{
    EXPECT_EQ(String("42").ToInt(), 42);
    // Leading whitespace is skipped and reading ends at the first character that cannot belong to
    // the number.
    EXPECT_EQ(String("  -7 points").ToInt(), -7);
    EXPECT_EQ(String("+3").ToInt(), 3);
    EXPECT_EQ(String("points").ToInt(), 0);
    // A value too large for the type is limited to its maximum and does not wrap.
    EXPECT_EQ(String("99999999999").ToInt(), INT32_MAX);
    EXPECT_FLOAT_EQ(String("2.5e1").ToFloat(), 25.0f);
    EXPECT_FLOAT_EQ(String("-.5").ToFloat(), -0.5f);
    EXPECT_EQ(String("").ToFloat(), 0.0f);

    bool ok = false;
    EXPECT_EQ(String("12").ToIntChecked(ok), 12);
    EXPECT_TRUE(ok);
    // The flag tells a failed conversion from a real 0, which the unchecked form cannot do.
    EXPECT_EQ(String("x12").ToIntChecked(ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_FLOAT_EQ(String("0.25").ToFloatChecked(ok), 0.25f);
    EXPECT_TRUE(ok);
    EXPECT_EQ(String(".").ToFloatChecked(ok), 0.0f);
    EXPECT_FALSE(ok);

    EXPECT_TRUE(String("TRUE").ToBool());
    EXPECT_TRUE(String("True").ToBool());
    EXPECT_TRUE(String("1").ToBool());
    EXPECT_FALSE(String("yes").ToBool());
    // The whole text must be "1" or, in any case, "true"; a leading 1 is not enough.
    EXPECT_FALSE(String("10").ToBool());
    EXPECT_STREQ(BoolToString(true).GetCString(), "true");
    EXPECT_STREQ(BoolToString(false).GetCString(), "false");
}

TEST(StringSplit, KeepsEmptyPieces)
{
    using Names = std::vector<std::string>;
    EXPECT_EQ(Pieces("a\\b\\c", "\\"), (Names{"a", "b", "c"}));
    // Three delimiters give four pieces, since the parts between neighbours and behind the last
    // one count even when empty.
    EXPECT_EQ(Pieces("a;;b;", ";"), (Names{"a", "", "b", ""}));
    EXPECT_EQ(Pieces("", ";"), (Names{""}));
    EXPECT_EQ(Pieces("one--two", "--"), (Names{"one", "two"}));
    // An empty delimiter splits nothing and gives the whole text as one piece.
    EXPECT_EQ(Pieces("abc", ""), (Names{"abc"}));
}

TEST(StringTokenizer, SkipsOrKeepsEmptyTokens)
{
    using Names = std::vector<std::string>;
    // The third argument turns on quote handling and the fourth skips empty tokens.
    StringTokenizer skipping("a//b/", "/", false, true);
    EXPECT_EQ(skipping.GetCount(), 2u);
    EXPECT_EQ(Tokens(skipping), (Names{"a", "b"}));

    StringTokenizer keeping("a//b/", "/", false, false);
    EXPECT_EQ(Tokens(keeping), (Names{"a", "", "b", ""}));

    // The comma and the space after "1" are two delimiters with an empty token between them, which
    // is skipped here.
    StringTokenizer severalDelimiters("x=1, y=2", "=, ", false, true);
    EXPECT_EQ(Tokens(severalDelimiters), (Names{"x", "1", "y", "2"}));

    // Tokenizing again replaces the old tokens and moves the cursor back to the start. An empty
    // text has one empty token, or none when those are skipped.
    EXPECT_TRUE(keeping.Tokenize("", "/", false, false));
    EXPECT_EQ(Tokens(keeping), (Names{""}));
    EXPECT_TRUE(keeping.Tokenize("", "/", false, true));
    EXPECT_EQ(keeping.GetCount(), 0u);
}

TEST(StringTokenizer, QuotesGroupAndAreRemoved)
{
    using Names = std::vector<std::string>;
    // Delimiters between quotes do not split, the enclosing quotes are removed and a doubled quote
    // becomes one.
    StringTokenizer quoted("\"a;b\";\"say \"\"hi\"\"\";c", ";", true, false);
    EXPECT_EQ(Tokens(quoted), (Names{"a;b", "say \"hi\"", "c"}));

    StringTokenizer unquoted("\"a;b\"", ";", false, false);
    EXPECT_EQ(Tokens(unquoted), (Names{"\"a", "b\""}));
}

TEST(StringTokenizer, CursorAndTypedReads)
{
    StringTokenizer values("7 2.5 1 0 skip x", " ", false, true);
    EXPECT_EQ(values.GetRemaining(), 6u);
    EXPECT_EQ(values.NextInt(), 7);
    EXPECT_FLOAT_EQ(values.NextFloat(), 2.5f);
    EXPECT_TRUE(values.NextBool());
    EXPECT_FALSE(values.NextBool());
    values.Skip(1);
    // The token "x" is used up although it is no number, so the remaining count drops to 0.
    EXPECT_EQ(values.NextInt(), 0); // not a number
    EXPECT_EQ(values.GetRemaining(), 0u);
    EXPECT_STREQ(values.Next().GetCString(), ""); // past the end
    // Skipping past the end stops there; the unsigned count must not wrap below 0.
    values.Skip(5);
    EXPECT_EQ(values.GetRemaining(), 0u);
}
