/*
 * Checks Text, the UTF-16 counterpart of String, which likewise references literals or owns a
 * buffer. Its rules differ in several places that the tests fix: the constructor copies even a
 * literal, buffers grow by another rule, and a temporary is copied instead of giving up its
 * buffer. Input given as char is decoded as UTF-8, with replacement characters for ill-formed
 * bytes. Units turns a Text into a std::u16string for comparison, and StackText16 supplies
 * characters that are no literal.
 */
#include "foundation/text/Text.h"

#include "foundation/text/String.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
// A UTF-16 text outside the read-only data, which a Text must copy.
struct StackText16
{
    // The terminator is copied as well, so a text may have at most 399 units; the longest used
    // here has 131.
    explicit StackText16(const char16_t* text) { std::char_traits<char16_t>::copy(characters, text, Length(text) + 1); }
    static std::size_t Length(const char16_t* text) { return std::char_traits<char16_t>::length(text); }
    char16_t characters[400];
};

std::u16string Units(const Text& text)
{
    return std::u16string(text.GetWideCString());
}
} // namespace

TEST(Text, DefaultTextReadsAsEmptyAndEqualsAnEmptyText)
{
    const Text none;
    ASSERT_NE(none.GetWideCString(), nullptr);
    EXPECT_EQ(none.GetWideCString()[0], u'\0');
    EXPECT_EQ(none.GetLength(), 0);
    EXPECT_TRUE(Text::IsLiteral(none.GetWideCString()));
    // A Text without characters and one that owns an empty buffer must compare equal.
    EXPECT_EQ(none.Compare(Text(u"")), 0);
}

TEST(Text, LiteralsAreSharedByAssignmentButCopiedByTheConstructor)
{
    const char16_t* literal = u"Punkte";
    // Unlike a String, a Text built from a literal owns a copy; only the assignment below keeps
    // the pointer.
    const Text constructed(literal);
    EXPECT_TRUE(constructed.IsOwned());
    EXPECT_NE(constructed.GetWideCString(), literal);

    Text assigned;
    assigned = literal;
    EXPECT_EQ(assigned.GetWideCString(), literal);
    assigned = literal; // the same pointer: nothing happens
    EXPECT_EQ(assigned.GetWideCString(), literal);
    // Copying a Text that references a literal passes the reference on and takes no buffer.
    const Text copy(assigned);
    EXPECT_EQ(copy.GetWideCString(), literal);

    // The literal cannot be written, so appending must first move the text into an owned buffer.
    assigned.Append(u"!");
    EXPECT_TRUE(assigned.IsOwned());
    EXPECT_EQ(Units(assigned), u"Punkte!");
    EXPECT_EQ(std::u16string(literal), u"Punkte");

    StackText16 stack(u"Stapel");
    EXPECT_FALSE(Text::IsLiteral(stack.characters));
    Text fromStack;
    fromStack = stack.characters;
    EXPECT_NE(fromStack.GetWideCString(), stack.characters);
    EXPECT_EQ(Units(fromStack), u"Stapel");
}

TEST(Text, BuffersGrowByPowersOfTwoUpTo256ThenInStepsOfEight)
{
    const struct
    {
        std::size_t length;
        std::size_t capacity;
    } cases[] = {{0, 4}, {1, 8}, {4, 16}, {126, 256}, {127, 264}, {130, 264}, {131, 272}};
    // With b = 2 * (length + 2), the capacity is b rounded up to a power of two as far as 256, and
    // to a multiple of 8 above that. Four characters give 12, so 16; 127 give 258, so 264; 131
    // give 266, so 272.
    for (const auto& c : cases)
    {
        StackText16 source(std::u16string(c.length, u'x').c_str());
        Text text;
        text.Assign(source.characters);
        EXPECT_EQ(text.GetCapacity(), c.capacity) << c.length;
        EXPECT_EQ(text.GetLength(), static_cast<std::int32_t>(c.length));
    }

    Text text(u"a much longer text than the next");
    const char16_t* buffer = text.GetWideCString();
    text.Assign(u"short");
    EXPECT_EQ(text.GetWideCString(), buffer); // buffers never shrink
    text.Assign(u"abcdef", 2, 3);
    EXPECT_EQ(Units(text), u"cde");
    text.Assign(Text(u"0123456789"), 8, 5);
    EXPECT_EQ(Units(text), u"89");

    Text appended(u"1234"); // capacity 16
    // Four and eleven characters make 15, which together with the terminator fill the 16 units
    // exactly.
    appended.Append(u"56789012345"); // 15 characters still fit
    EXPECT_EQ(appended.GetCapacity(), 16u);
    appended.Append(u"6"); // 16 need a buffer for 17: b = 36
    EXPECT_EQ(appended.GetCapacity(), 64u);
    EXPECT_EQ(Units(appended), u"1234567890123456");
}

TEST(Text, TemporariesAreCopiedLikeAnyOtherText)
{
    Text target(u"a much longer text than the next");
    const char16_t* buffer = target.GetWideCString();
    const std::size_t capacity = target.GetCapacity();
    // The target keeps its own larger buffer, so the earlier pointer stays valid and later
    // assignments have room.
    target = Text(u"short");
    EXPECT_EQ(target.GetWideCString(), buffer); // the buffer with room for it is kept
    EXPECT_EQ(target.GetCapacity(), capacity);
    EXPECT_EQ(Units(target), u"short");

    Text roomy(u"a much longer text than the next");
    roomy.Assign(u"ab");
    // Even with std::move this is a copy: two characters give b = 8 and so a capacity of 8, while
    // the 32-character text had given the source 128.
    const Text copy(std::move(roomy));
    EXPECT_EQ(copy.GetCapacity(), 8u); // a new buffer by the growth rule, not the other's
    EXPECT_EQ(Units(copy), u"ab");
}

TEST(Text, IsTwoWords)
{
    // The capacity word and the character pointer; the length is measured, not kept.
    EXPECT_EQ(sizeof(Text), 2 * sizeof(void*));
}

TEST(Text, ConvertsUtf8IntoUtf16Units)
{
    // The bytes C3 A4 carry the bits 3 and 0x24, which join to 3 * 64 + 0x24 = 0xE4.
    const Text umlaut("\xC3\xA4"); // a-umlaut
    EXPECT_EQ(Units(umlaut), u"\u00E4");

    const Text empty("");
    EXPECT_TRUE(empty.IsOwned());
    EXPECT_EQ(empty.GetLength(), 0);

    // The literal is split behind \x9F because the 'e' is a hexadecimal digit and would otherwise
    // become part of the escape.
    EXPECT_EQ(Units(Text("Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC")), u"Gr\u00FC\u00DFe \u20AC");
    // The code point lies above U+FFFF and takes two units, 0xD83C and 0xDFA4.
    EXPECT_EQ(Units(Text("\xF0\x9F\x8E\xA4")), u"\U0001F3A4"); // a surrogate pair

    // Ill-formed input: a stray continuation byte, a cut-off sequence, an overlong form and an encoded
    // surrogate each become U+FFFD; the bytes after them still convert.
    EXPECT_EQ(Units(Text("a\x80z")), u"a\uFFFDz");
    // The two bytes of the cut-off sequence give one replacement character together, and the 'z'
    // that breaks it is kept.
    EXPECT_EQ(Units(Text("a\xE2\x82z")), u"a\uFFFDz");
    // These bytes can never start or form a valid sequence, so each is replaced separately: two
    // here, and three for the encoded surrogate below.
    EXPECT_EQ(Units(Text("\xC0\xAF")), u"\uFFFD\uFFFD");
    EXPECT_EQ(Units(Text("\xED\xA0\x80")), u"\uFFFD\uFFFD\uFFFD");
    EXPECT_EQ(Units(Text("\xE2\x82")), u"\uFFFD");

    EXPECT_EQ(Text(static_cast<const char*>(nullptr)).GetWideCString()[0], u'\0');
}

TEST(Text, NumbersAreFormattedInTheCLocale)
{
    EXPECT_EQ(Units(Text(-1250)), u"-1250");
    EXPECT_EQ(Units(Text(2.5f)), u"2.500000");
}

TEST(Text, ToAsciiWritesAQuestionMarkForEveryUnitFrom128)
{
    // The replacement works on UTF-16 units and not on UTF-8 bytes, so the two-byte and the
    // three-byte character each give one question mark.
    const String ascii = Text("M\xC3\xBC" "ller \xE2\x82\xAC 7").ToAscii();
    EXPECT_STREQ(ascii.GetCString(), "M?ller ? 7");

    // The text is longer than the 511 characters that String formatting keeps, so the result must
    // not be cut to that length.
    const Text longText(std::string(600, 'a').c_str());
    EXPECT_EQ(longText.ToAscii().GetLength(), 600);
    EXPECT_STREQ(Text().ToAscii().GetCString(), "");
}

TEST(Text, ComparisonsOrderUnitsUnsignedAndPrefixesFirst)
{
    EXPECT_EQ(Text(u"Spiel").Compare(Text(u"Spielen")), -1);
    EXPECT_EQ(Text(u"Spielen").Compare(Text(u"Spiel")), 1);
    EXPECT_EQ(Text(u"\u00E4").Compare(Text(u"z")), 1); // unsigned: 0xE4 after 'z'
    EXPECT_EQ(Text(u"\uFFFF").Compare(Text(u"a")), 1);
    EXPECT_TRUE(Text(u"ab") == Text(u"ab"));

    const Text text(u"Runde 3 von 5");
    // As with String, just the length of the given text is compared, so the rest behind "3 v" does
    // not matter.
    EXPECT_EQ(text.CompareAt(Text(u"3 v"), 6), 0);
    EXPECT_EQ(text.CompareAt(Text(u"4"), 6), -1);
    // Limited to the length 13, the offset leaves an empty rest, which sorts before "x".
    EXPECT_EQ(text.CompareAt(Text(u"x"), 99), -1); // the offset is limited to the text
    EXPECT_TRUE(text.StartsWith(Text(u"Runde")));
    EXPECT_FALSE(text.StartsWith(Text(u"")));
    EXPECT_TRUE(text.EndsWith(Text(u"von 5")));
    // The suffix is longer than the text, so the comparison must not begin before the first unit.
    EXPECT_FALSE(text.EndsWith(Text(u"x Runde 3 von 5")));
}

TEST(Text, Searches)
{
    const Text text(u"a-b-a-b");
    EXPECT_EQ(text.Find(Text(u"b")), 2);
    EXPECT_EQ(text.Find(Text(u"b"), 3), 6);
    // A start equal to the length finds nothing.
    EXPECT_EQ(text.Find(Text(u"b"), 7), -1);
    EXPECT_EQ(text.Find(Text(u"c")), -1);
    EXPECT_EQ(text.FindChar(u'-', 2), 3);
    EXPECT_EQ(text.FindLast(Text(u"a-")), 4);
    // The start is the last index at which a match may begin, so 3 rules out the match at 4.
    EXPECT_EQ(text.FindLast(Text(u"a-"), 3), 0);
    EXPECT_EQ(text.FindLastChar(u'b'), 6);
    EXPECT_EQ(text.Count(u'-'), 3);
    EXPECT_EQ(Text().Find(Text(u"a")), -1);
    EXPECT_EQ(Text().FindLastChar(u'a'), -1);
}

TEST(Text, PartsAreLimitedToTheText)
{
    const Text text(u"Quizshow");
    EXPECT_EQ(Units(text.Mid(4, 2)), u"sh");
    EXPECT_EQ(Units(text.Mid(4)), u"show");
    EXPECT_EQ(Units(text.Left(4)), u"Quiz");
    EXPECT_EQ(Units(text.Right(4)), u"show");
    EXPECT_EQ(Units(text.Right(8)), u"Quizshow");
    EXPECT_EQ(Units(text.Mid(0, 0)), u"");

    // Past the end: the position and the count are cut to the text.
    EXPECT_EQ(Units(text.Mid(20, 3)), u"");
    EXPECT_EQ(Units(text.Mid(6, 50)), u"ow");
    EXPECT_EQ(Units(text.Right(50)), u"Quizshow");
}

TEST(Text, ConcatenationTrimAndResize)
{
    const Text joined = Text(u"Team ") + Text(u"Blau");
    EXPECT_EQ(Units(joined), u"Team Blau");

    Text padded(u" \t\r\nName \n");
    padded.Trim();
    EXPECT_EQ(Units(padded), u"Name");
    Text blank(u" \t ");
    blank.Trim();
    EXPECT_EQ(Units(blank), u"");

    Text resized(u"ab");
    // Growing appends the fill character, while shrinking just cuts the text and ignores it.
    resized.Resize(5, u'*');
    EXPECT_EQ(Units(resized), u"ab***");
    resized.Resize(1, u'*');
    EXPECT_EQ(Units(resized), u"a");
}

TEST(Text, EmptyClearAndTheManagerMark)
{
    Text owned(u"owned");
    // The mark is independent of the text: it must survive emptying, clearing and assignment in
    // the steps below.
    owned.SetManagerMark(true);
    owned.Empty();
    EXPECT_TRUE(owned.IsOwned());
    EXPECT_EQ(owned.GetLength(), 0);

    owned.Clear();
    EXPECT_FALSE(owned.IsOwned());
    // The mark must not show in the capacity, which reads 0 although the mark is still set.
    EXPECT_EQ(owned.GetCapacity(), 0u);
    EXPECT_TRUE(owned.HasManagerMark()); // the mark outlives the buffer

    owned.Assign(u"again");
    EXPECT_TRUE(owned.HasManagerMark());
    owned = u"literal";
    EXPECT_TRUE(owned.HasManagerMark());
    EXPECT_FALSE(owned.IsOwned());
    owned.Clear();
    EXPECT_EQ(owned.GetWideCString()[0], u'\0');

    const Text copied(owned);
    EXPECT_FALSE(copied.HasManagerMark()); // the mark stays with the Text that was marked
}

TEST(Text, Replace)
{
    Text sameLength(u"1:0 1:0");
    // Without the last argument just the first match is replaced. It is at index 2 and the
    // replacement has one unit, so the result is 3.
    EXPECT_EQ(sameLength.Replace(Text(u"0"), Text(u"2")), 3);
    EXPECT_EQ(Units(sameLength), u"1:2 1:0");

    Text longer(u"a.b.c");
    // Each replacement is longer than the match, so the text grows from 5 to 9 units and the parts
    // behind a match must move back.
    EXPECT_EQ(longer.Replace(Text(u"."), Text(u" - "), 0, true), -1);
    EXPECT_EQ(Units(longer), u"a - b - c");

    Text shorter(u"aaaa");
    // The first two units become one, giving "a" followed by the untouched "aa".
    EXPECT_EQ(shorter.Replace(Text(u"aa"), Text(u"a")), 1); // just behind the replacement
    EXPECT_EQ(Units(shorter), u"aaa");

    Text once(u"xx");
    EXPECT_EQ(once.Replace(Text(u"x"), Text(u"xx"), 0, true), -1); // replaced text is not searched again
    EXPECT_EQ(Units(once), u"xxxx");

    Text unchanged(u"abc");
    // An empty search text matches nowhere; the result is -1 and the text stays as it was.
    EXPECT_EQ(unchanged.Replace(Text(u""), Text(u"z"), 0, true), -1);
    EXPECT_EQ(Units(unchanged), u"abc");
    EXPECT_EQ(Text().Replace(Text(u"a"), Text(u"b")), -1);
}
