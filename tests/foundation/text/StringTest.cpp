/*
 * Pins down how a String holds its characters: by reference when they are a literal, otherwise in
 * a buffer of its own. The tests tell the two apart through IsOwned, the capacity and the address
 * from GetCString, which several of them save and compare later. StackText supplies characters
 * that are no literal and so force a copy. Changing a referenced text first moves it into an owned
 * buffer, whose size follows one capacity rule. One test places the buffers in a small heap of its
 * own to observe the order of freeing and allocating.
 */
#include "foundation/text/String.h"

#include "tests/foundation/memory/HeapTestSupport.h"

#include "foundation/math/Vector3.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
// A text outside the read-only data, which a String must copy.
struct StackText
{
    // Longer texts are cut to 699 characters plus the terminator.
    explicit StackText(const char* text) { std::snprintf(characters, sizeof(characters), "%s", text); }
    char characters[700];
};
} // namespace

TEST(String, DefaultAndEmptyValuesReadAsEmptyText)
{
    // A String without text still hands out a readable pointer to an empty literal, so callers
    // need no null check.
    const String none;
    EXPECT_NE(none.GetCString(), nullptr);
    EXPECT_STREQ(none.GetCString(), "");
    EXPECT_EQ(none.GetLength(), 0);
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(String::IsLiteral(none.GetCString()));
    EXPECT_TRUE(String::kEmpty.IsEmpty());
    EXPECT_TRUE(String::IsLiteral(String::kEmpty.GetCString()));
}

TEST(String, LiteralsAreReferencedAndCopiesShareThem)
{
    const char* literal = "Stage/Lights";
    String name(literal);
    const String copy(name);
    String assigned;
    assigned = copy;
    EXPECT_EQ(name.GetCString(), literal);
    EXPECT_EQ(copy.GetCString(), literal);
    EXPECT_EQ(assigned.GetCString(), literal);
    EXPECT_FALSE(name.IsOwned());

    // The first change must copy the characters, since the literal itself cannot be written; the
    // last check confirms that it kept its capitals.
    name.ToLower();
    EXPECT_TRUE(name.IsOwned());
    EXPECT_STREQ(name.GetCString(), "stage/lights");
    EXPECT_STREQ(literal, "Stage/Lights");
}

TEST(String, OtherTextIsCopiedIntoAnOwnedBuffer)
{
    StackText stack("on the stack");
    const std::unique_ptr<char[]> heap(new char[8]{"heap"});
    EXPECT_FALSE(String::IsLiteral(stack.characters));
    EXPECT_FALSE(String::IsLiteral(heap.get()));

    const String fromStack(stack.characters);
    EXPECT_TRUE(fromStack.IsOwned());
    EXPECT_NE(fromStack.GetCString(), stack.characters);
    // An owned text is copied into a second buffer, so two Strings do not share one they would
    // both free.
    const String copy(fromStack);
    EXPECT_NE(copy.GetCString(), fromStack.GetCString());
    EXPECT_STREQ(copy.GetCString(), "on the stack");
    EXPECT_EQ(String(std::string("standard")).Compare("standard"), 0);
}

TEST(String, CopyOfAStringWithoutTextOwnsAnEmptyBuffer)
{
    String none;
    none.Assign("text", 0); // a zero count keeps a String without text so
    const String copy(none);
    // The copy differs from its source: it owns a buffer of the smallest size, 8, that holds just
    // the terminator.
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_EQ(copy.GetCapacity(), 8u);
    EXPECT_STREQ(copy.GetCString(), "");
}

TEST(String, AssignAllocatesByTheCapacityRule)
{
    // A text of n characters needs m = n + 1 bytes, and the capacity is m + 8 rounded down to a
    // multiple of 8. Six characters give 15, so 8; seven give 16, so a text that would exactly
    // fill 8 bytes already gets 16.
    const struct
    {
        const char* text;
        std::size_t capacity;
    } cases[] = {{"", 8}, {"123456", 8}, {"1234567", 16}, {"12345678901234", 16}, {"123456789012345", 24}};
    for (const auto& c : cases)
    {
        String s;
        s.Assign(c.text);
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.text;
        EXPECT_STREQ(s.GetCString(), c.text);
    }

    String s;
    s.Assign("12345678901234");
    const char* buffer = s.GetCString();
    s.Assign("short");
    EXPECT_EQ(s.GetCString(), buffer); // buffers never shrink
    // Position 2 and count 3 select "cde" from the source.
    s.Assign("abcdef", 2, 3);
    EXPECT_STREQ(s.GetCString(), "cde");
    // The range lies in the String's own buffer, which now holds "cde", so source and target
    // overlap. The end is exclusive: from index 1 up to 2 is the single character 'd'.
    s.AssignRange(buffer + 1, buffer + 2);
    EXPECT_STREQ(s.GetCString(), "d");
    // Just two characters follow position 8, so the count of 5 is cut to 2.
    s.Assign(String("0123456789"), 8, 5);
    EXPECT_STREQ(s.GetCString(), "89");
}

TEST(String, EmptyReleaseAndLiteralAssignment)
{
    String s(StackText("owned").characters);
    // Emptying keeps the buffer for reuse, whereas assigning a literal or calling Release below
    // gives it up.
    s.Empty();
    EXPECT_TRUE(s.IsOwned());
    EXPECT_STREQ(s.GetCString(), "");

    const char* literal = "literal";
    s = literal;
    EXPECT_FALSE(s.IsOwned());
    // A capacity of 0 goes with a text that is referenced and not owned.
    EXPECT_EQ(s.GetCapacity(), 0u);
    EXPECT_EQ(s.GetCString(), literal);

    s.Release();
    EXPECT_TRUE(String::IsLiteral(s.GetCString()));
    EXPECT_TRUE(s.IsEmpty());
}

TEST(String, FormattingKeepsAtMost511Characters)
{
    const std::string long600(600, 'x');
    String s;
    // The 600 characters are cut without an error, and the result stays terminated.
    s.Printf("%s", long600.c_str());
    EXPECT_EQ(s.GetLength(), 511);
    EXPECT_STREQ(String::Format("%d-%s", 3, "x").GetCString(), "3-x");
    const Vector3 position(1.0f, 2.0f, 3.0f);
    // %VEC3 is an addition to the usual printf formats and takes the address of a Vector3, not its
    // value.
    EXPECT_STREQ(String::Format("at %VEC3", &position).GetCString(), "at x = 1.000000 y = 2.000000 z = 3.000000");
    EXPECT_STREQ(String(-12).GetCString(), "-12");
    EXPECT_STREQ(String(0.5f).GetCString(), "0.500000");
}

TEST(String, ReserveAndResize)
{
    String s("a longer literal text");
    s.Reserve(4); // more than the request: the copy must hold the whole text
    EXPECT_TRUE(s.IsOwned());
    EXPECT_STREQ(s.GetCString(), "a longer literal text");

    String t;
    t.Reserve(20);
    // The request counts bytes including the terminator: 20 + 8 = 28, rounded down to a multiple
    // of 8, is 24.
    EXPECT_EQ(t.GetCapacity(), 24u);
    t.Resize(3, '-');
    EXPECT_STREQ(t.GetCString(), "---");
    // The fill character matters just for growth; shrinking cuts the text, so the '-' stays.
    t.Resize(1, '+');
    EXPECT_STREQ(t.GetCString(), "-");
}

TEST(String, Comparisons)
{
    const String s("Alpha");
    EXPECT_EQ(s.Compare("Alpha"), 0);
    // Compare answers exactly -1, 0 or 1, so the tests check the value; for CompareNoCase they
    // rely on the sign alone.
    EXPECT_EQ(s.Compare("Alphb"), -1);
    EXPECT_EQ(s.Compare("Alph"), 1);
    EXPECT_EQ(String("a").Compare("\xE4"), -1); // bytes compare unsigned
    // No text and an empty text compare equal.
    EXPECT_EQ(String().Compare(""), 0);
    EXPECT_EQ(String().Compare(nullptr), 0) << "a null text reads as empty";
    EXPECT_EQ(s.Compare(nullptr), 1);
    EXPECT_TRUE(s == String("Alpha"));
    EXPECT_TRUE(String("Alpha") < String("Beta"));
    EXPECT_EQ(s.CompareNoCase("ALPHA"), 0);
    EXPECT_LT(s.CompareNoCase("beta"), 0);
    // The comparison covers the length of the given text, not the rest of the String: "pha" from
    // index 2 matches "ph".
    EXPECT_EQ(s.CompareAt("ph", 2), 0);
    EXPECT_NE(s.CompareAt("ph", 1), 0);

    EXPECT_TRUE(s.StartsWith("Al"));
    EXPECT_TRUE(s.EndsWith("pha"));
    // An empty text counts as neither a prefix nor a suffix, unlike in std::string.
    EXPECT_FALSE(s.StartsWith(""));
    EXPECT_FALSE(s.EndsWith(""));
    EXPECT_FALSE(s.StartsWith("Alphabet"));
    // This text is one character longer than the String, so the comparison must not start before
    // the first character.
    EXPECT_FALSE(s.EndsWith("AAlpha"));
}

TEST(String, Searches)
{
    const String s("one.Two.one");
    EXPECT_EQ(s.Find("one"), 0);
    // The start index is included in the search but skips the match at 0, so the one at 8 is
    // found.
    EXPECT_EQ(s.Find("one", 1), 8);
    EXPECT_EQ(s.Find("o", 11), -1); // start equal to the length
    EXPECT_EQ(s.Find("three"), -1);
    // An empty search text gives -1 in a String without text, while FindNoCase below answers the
    // start index for a text that has characters.
    EXPECT_EQ(String().Find(""), -1);
    EXPECT_EQ(s.FindNoCase("TWO"), 4);
    EXPECT_EQ(s.FindNoCase("ONE", 1), 8);
    EXPECT_EQ(s.FindNoCase("ONE.x"), -1); // longer than what follows the last "one"
    EXPECT_EQ(s.FindNoCase("", 3), 3);
    // Ignoring the case bit for any character would report index 1, where "[b" stands; the right
    // answer is 3, where "{B" stands.
    EXPECT_EQ(String("a[b{B").FindNoCase("{b"), 3); // '[' and '{' differ in the case bit only, yet are no letters
    EXPECT_EQ(s.FindNoCase(".ONE"), 7);
    EXPECT_EQ(s.FindNoCase(".one", 8), -1);
    EXPECT_EQ(s.FindNoCase("OnX"), -1); // the first character alone is no match
    const String path("[pp]/a[CP]/[cp]");
    EXPECT_EQ(path.FindNoCase("[CP]"), 6); // a first character without cases
    // Starting at 7 skips the '[' at 6, so the match at 11 is next.
    EXPECT_EQ(path.FindNoCase("[CP]", 7), 11);
    EXPECT_EQ(path.FindNoCase("[CP]", 12), -1);
    EXPECT_EQ(path.FindNoCase("[XX]"), -1);
    EXPECT_EQ(s.FindChar('.'), 3);
    EXPECT_EQ(s.FindChar('.', 4), 7);
    EXPECT_EQ(s.FindCharNoCase('t'), 4);
    EXPECT_EQ(s.FindCharNoCase('T'), -1); // only the text is lower-cased
    EXPECT_EQ(s.FindLast("one"), 8);
    // For the backward searches the start is the last index at which a match may begin, so 7
    // excludes the match at 8.
    EXPECT_EQ(s.FindLast("one", 7), 0);
    EXPECT_EQ(s.FindLastChar('.'), 7);
    EXPECT_EQ(s.FindLastChar('.', 6), 3);
    EXPECT_EQ(String().FindLastChar('.'), -1);
    EXPECT_EQ(s.Count('o'), 3);
}

TEST(String, Parts)
{
    const String s("abcdef");
    EXPECT_STREQ(s.Mid(2, 3).GetCString(), "cde");
    EXPECT_STREQ(s.Mid(4).GetCString(), "ef");
    EXPECT_STREQ(s.Left(2).GetCString(), "ab");
    EXPECT_STREQ(s.Right(2).GetCString(), "ef");
    EXPECT_STREQ(s.Right(6).GetCString(), "abcdef");
    // A zero count needs no buffer, so the result owns nothing.
    EXPECT_FALSE(s.Mid(1, 0).IsOwned());
    // Outside the text: limited to it.
    EXPECT_STREQ(s.Mid(9, 2).GetCString(), "");
    EXPECT_STREQ(s.Right(9).GetCString(), "abcdef");
}

TEST(String, AppendAndConcatenation)
{
    const char* literal = "left";
    String s(literal);
    // Appending null changes nothing, not even the reference to the literal.
    s.Append(nullptr);
    EXPECT_EQ(s.GetCString(), literal);
    s.Append("-right");
    EXPECT_STREQ(s.GetCString(), "left-right");
    EXPECT_STREQ(literal, "left");
    // The buffer has 16 bytes by the capacity rule and the result needs 21, so a new buffer is
    // taken. The old one must stay readable until the appended characters have been copied out of
    // it.
    s.Append(s.GetCString()); // the text may come from the String itself
    EXPECT_STREQ(s.GetCString(), "left-rightleft-right");

    String none;
    // Appending an empty text must not allocate.
    none.Append("");
    EXPECT_FALSE(none.IsOwned());
    EXPECT_STREQ((String("a") + String("b")).GetCString(), "ab");
}

TEST(String, LengthFollowsEveryChangeOfAnOwnedText)
{
    // Each step changes the text in place or through a new buffer; the length must follow it.
    String s(StackText("  start ").characters);
    // The steps share one String, so each starts from what the previous one left, and their order
    // matters. Replacing "a" leaves "b longer beginning bppended", Resize(3) cuts that to "b l",
    // and Resize(40) fills it up with '+'.
    const std::function<void(String&)> steps[] = {
        [](String& t) { t.Append("appended"); },
        [](String& t) { t.Trim(); },
        [](String& t) { t.Quote('"'); },
        [](String& t) { t.Unquote('"'); },
        [](String& t) { t.Replace(String("start"), String("a longer beginning"), 0, true); },
        [](String& t) { t.Replace(String("a"), String("b"), 0, true); },
        [](String& t) { t.Resize(3, '-'); },
        [](String& t) { t.Resize(40, '+'); },
        [](String& t) { t.ToUpper(); },
        [](String& t) { t.Printf("%d items", 12); },
        [](String& t) { t.Assign("abcdef", 2, 3); },
        [](String& t) { t.Reserve(300); },
        [](String& t) { t.Empty(); },
        [](String& t) { t.Append("again"); },
        [](String& t) { t = String(StackText("moved in").characters); },
    };
    for (std::size_t step = 0; step < std::size(steps); ++step)
    {
        steps[step](s);
        // strlen gives the expected length independently, so a missing terminator or a stale
        // length shows up together with the step that caused it.
        EXPECT_EQ(s.GetLength(), static_cast<std::int32_t>(std::strlen(s.GetCString()))) << "step " << step;
    }
}

TEST(String, AppendGrowsTheBufferByTheCapacityRule)
{
    // A new buffer once the combined length reaches the capacity, sized for combined length + 1 bytes:
    // (m + 8) rounded down to a multiple of 8, however large the text already is.
    const struct
    {
        std::size_t length;
        std::size_t appended;
        std::size_t capacity;
    } cases[] = {{6, 1, 8}, {6, 2, 16}, {300, 3, 304}, {300, 4, 312}, {1000, 8, 1016}, {4000, 100, 4104}};
    // With 6 characters the capacity starts at 8. Adding 1 gives 7, which still fits; adding 2
    // gives 8, so a buffer for 9 bytes is taken: 9 + 8 = 17, rounded down to 16.
    for (const auto& c : cases)
    {
        String s(std::string(c.length, 'a'));
        s.Append(std::string(c.appended, 'b').c_str());
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.length << " + " << c.appended;
        EXPECT_EQ(s.GetLength(), static_cast<std::int32_t>(c.length + c.appended));
    }

    String s;
    std::string expected;
    for (int i = 0; i < 4096; ++i)
    {
        s.Append("part/");
        expected += "part/";
    }
    // The std::string on the right makes this a comparison of characters, not of addresses.
    EXPECT_EQ(s.GetCString(), expected);
}

TEST(String, IsTwoWords)
{
    // The capacity word and the character pointer; the length is measured, not kept.
    EXPECT_EQ(sizeof(String), 2 * sizeof(void*));
}

TEST(String, AssignFreesTheOldBufferBeforeTakingTheNewOne)
{
    // A heap with room for the new buffer alone: freed first, the old buffer makes that room.
    constexpr std::size_t kHeapSize = 4096;
    BlockHeap block(kHeapSize);
    RegisteredHeap registered(6, &block.heap());
    // The texts take 2048 and 3072 characters, together more than the 4096 bytes of the heap, so
    // both buffers cannot exist in it at once.
    const std::string first(kHeapSize / 2, 'a');
    const std::string second(kHeapSize * 3 / 4, 'b');
    // Declared after the heap and its registration, so it is destroyed, and its buffer freed,
    // before either of them goes.
    String s;
    MemoryHint hint(6, Memory::DefaultHeapId);
    s.Assign(first.c_str());
    // Stops the test if the hint did not lead the first buffer into this heap, since the later
    // check would then prove nothing.
    ASSERT_EQ(Memory::GetOwnerHeap(s.GetCString()), &block.heap());
    s.Assign(second.c_str());
    EXPECT_EQ(Memory::GetOwnerHeap(s.GetCString()), &block.heap());
    EXPECT_EQ(s.GetCString(), second);
}

TEST(String, CaseConversionLeavesOtherBytes)
{
    // The two bytes above 127 must pass through both conversions unchanged.
    String s(StackText("MiXeD \xC4\xD6 1").characters);
    s.ToLower();
    EXPECT_STREQ(s.GetCString(), "mixed \xC4\xD6 1");
    s.ToUpper();
    EXPECT_STREQ(s.GetCString(), "MIXED \xC4\xD6 1");
    String none;
    // Without text there is nothing to convert, so no buffer is taken.
    none.ToUpper();
    EXPECT_FALSE(none.IsOwned());
}

TEST(String, Trim)
{
    const struct
    {
        const char* text;
        const char* trimmed;
    } cases[] = {{" \t\r\n a b \n", "a b"}, {" \t \t", ""}, {"ab", "ab"}, {"", ""}};
    for (const auto& c : cases)
    {
        String s(c.text);
        s.Trim();
        EXPECT_STREQ(s.GetCString(), c.trimmed) << '"' << c.text << '"';
        // A literal is copied before it is trimmed; an empty one is not touched.
        EXPECT_EQ(s.IsOwned(), *c.text != '\0') << '"' << c.text << '"';
    }
}

TEST(String, Replace)
{
    String s(StackText("a-b-c").characters);
    const char* buffer = s.GetCString();
    // The result is the index just behind the replacement: the first '-' is at 1 and "+" has one
    // character, so 2. It can serve as the start of the next call.
    EXPECT_EQ(s.Replace("-", "+"), 2);
    EXPECT_EQ(s.GetCString(), buffer); // same length: changed in place
    EXPECT_STREQ(s.GetCString(), "a+b-c");

    EXPECT_EQ(s.Replace("+", "<>"), 3); // just behind the inserted text
    EXPECT_STREQ(s.GetCString(), "a<>b-c");

    String all("x.x.x");
    // Replacing all matches ends with a search that finds nothing, hence -1 even though text was
    // changed. The inserted "xx" is not searched again, or this would not end.
    EXPECT_EQ(all.Replace("x", "xx", 0, true), -1);
    EXPECT_STREQ(all.GetCString(), "xx.xx.xx");
    // The start index 3 protects the first "xx"; the two later ones are removed.
    EXPECT_EQ(all.Replace("xx", "", 3, true), -1);
    EXPECT_STREQ(all.GetCString(), "xx..");

    String noCase("Tamo and TAMO");
    EXPECT_EQ(noCase.ReplaceNoCase("tamo", "host", 0, true), -1);
    EXPECT_STREQ(noCase.GetCString(), "host and host");
    EXPECT_EQ(noCase.Replace("HOST", "x"), -1);

    String unchanged("abc");
    // An empty search text matches nowhere, so nothing is inserted.
    EXPECT_EQ(unchanged.Replace("", "x", 0, true), -1);
    EXPECT_STREQ(unchanged.GetCString(), "abc");
    String none;
    EXPECT_EQ(none.Replace("a", "b"), -1);
    EXPECT_FALSE(none.IsOwned());
}

TEST(String, QuoteAndUnquoteAreInverse)
{
    const struct
    {
        // Quoting encloses the text and doubles each quote character inside it. A single quote
        // character therefore becomes four: the opening one, the doubled one and the closing one.
        const char* text;
        const char* quoted;
    } cases[] = {{"say \"hi\"", "\"say \"\"hi\"\"\""}, {"", "\"\""}, {"\"", "\"\"\"\""}, {"\"\"x", "\"\"\"\"\"x\""}};
    for (const auto& c : cases)
    {
        String s(c.text);
        s.Quote('"');
        EXPECT_STREQ(s.GetCString(), c.quoted);
        s.Unquote('"');
        EXPECT_STREQ(s.GetCString(), c.text);
    }
    // Quote characters that are neither enclosing nor doubled are dropped.
    String loose("a\"b\"\"c");
    loose.Unquote('"');
    EXPECT_STREQ(loose.GetCString(), "ab\"c");

    String roomy;
    roomy.Reserve(32);
    roomy.Append("a'b");
    const char* buffer = roomy.GetCString();
    // The three characters grow to six in the same buffer. Written from the front, the opening
    // quote would overwrite the 'a' before it was read.
    roomy.Quote('\'');
    EXPECT_EQ(roomy.GetCString(), buffer); // a large enough buffer is filled from the back
    EXPECT_STREQ(roomy.GetCString(), "'a''b'");
}

TEST(String, MovedFromStringHasNoText)
{
    // The text must be an owned one: a literal's address would also be the same after a plain copy
    // and could not show a move.
    String source(StackText("moved").characters);
    const char* buffer = source.GetCString();
    String target(std::move(source));
    EXPECT_EQ(target.GetCString(), buffer);
    String other;
    other = std::move(target);
    EXPECT_EQ(other.GetCString(), buffer);
    EXPECT_TRUE(target.IsEmpty()); // NOLINT(bugprone-use-after-move)
}
