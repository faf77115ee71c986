/*
 * Exercises Variant, a holder that keeps a value behind an untyped pointer together with its type
 * and a creator object that clones, compares and destroys values of that type. The helpers at the
 * top each build a Variant in one known state, and the tests then look at GetValue, GetType and
 * GetCreator to see who owns what. Two states without a value must not be mixed up: empty, whose
 * type is void, and cleared, whose type pointer is null. Since GetValue is untyped, a cast is
 * right only for the type that Holds confirms.
 */
#include "foundation/text/Variant.h"

#include "foundation/math/Vector3.h"
#include "foundation/text/String.h"
#include "foundation/text/Text.h"
#include "tests/support/NoRoomScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace
{
Variant OfBool(bool value)
{
    Variant variant;
    variant.SetBool(value);
    return variant;
}

Variant OfInt(std::int32_t value)
{
    Variant variant;
    variant.SetInt(value);
    return variant;
}

Variant OfUInt(std::uint32_t value)
{
    Variant variant;
    variant.SetUInt(value);
    return variant;
}

Variant OfFloat(float value)
{
    Variant variant;
    variant.SetFloat(value);
    return variant;
}

Variant OfString(const String& value)
{
    Variant variant;
    variant.SetString(value);
    return variant;
}

// The literal's address must survive the local Text, the setter and the return, because
// CopiesShareLiteralTextAndCopyOwnedText compares it with the pointer read back.
Variant OfText(const char16_t* literal)
{
    Text text;
    text = literal;
    Variant variant;
    variant.SetText(text);
    return variant;
}

// A Vector3 goes in by assignment instead of a named setter, so tests using this helper cover that
// path too.
Variant OfVector3(const Vector3& value)
{
    Variant variant;
    variant = value;
    return variant;
}

Variant Cleared()
{
    Variant variant;
    variant.Clear();
    return variant;
}

std::string Printed(const Variant& variant)
{
    std::ostringstream stream;
    stream << variant;
    return stream.str();
}

// A text outside the read-only data, which a String must copy.
struct StackVariantText
{
    // snprintf keeps at most 63 characters plus the terminator and cuts the rest without notice;
    // "Glücksrad" takes 11 bytes in UTF-8.
    explicit StackVariantText(const char* text) { std::snprintf(characters, sizeof(characters), "%s", text); }
    char characters[64];
};

// ASSERT_NE guards the dereference after it. As a fatal check inside a helper it returns from this
// function only, and the calling test runs on.
void ExpectEmpty(const Variant& variant)
{
    EXPECT_EQ(variant.GetValue(), nullptr);
    ASSERT_NE(variant.GetType(), nullptr);
    EXPECT_EQ(*variant.GetType(), typeid(void));
    EXPECT_EQ(variant.GetCreator(), nullptr);
}

void ExpectCleared(const Variant& variant)
{
    EXPECT_EQ(variant.GetValue(), nullptr);
    EXPECT_EQ(variant.GetType(), nullptr);
    EXPECT_EQ(variant.GetCreator(), nullptr);
}
} // namespace

TEST(Variant, DefaultResetAndClearedStates)
{
    const Variant fresh;
    ExpectEmpty(fresh);

    Variant reset = OfInt(5);
    reset.Reset();
    ExpectEmpty(reset);

    Variant cleared = OfString("Quiz");
    cleared.Clear();
    ExpectCleared(cleared);

    // The second Clear finds nothing left to release and must end in the same state.
    Variant clearedTwice;
    clearedTwice.Clear();
    clearedTwice.Clear();
    ExpectCleared(clearedTwice);

    ExpectEmpty(Variant(fresh));
    ExpectCleared(Variant(cleared));
}

// A value and its creator are two allocations; when either is refused, the Variant holds nothing
// (instead of a creator without a value, or a call through a creator that was never made).
TEST(Variant, WithoutMemoryForTheValueOrItsCreatorTheVariantIsLeftEmpty)
{
    // The sources are built before any NoRoomScope exists, so the rationing hits the operation
    // under test alone.
    const Variant source = OfInt(7);
    const String name("Quiz");
    const Text text(u"Quiz");
    const struct
    {
        const char* name;
        // Takes the optional rather than the Variant, so that the copy case can use emplace, which
        // destroys the old Variant and copy-constructs a new one in its place.
        std::function<void(std::optional<Variant>&)> hold;
    } cases[] = {
        {"SetInt", [](std::optional<Variant>& v) { v->SetInt(9); }},
        {"SetString", [&name](std::optional<Variant>& v) { v->SetString(name); }},
        {"SetText", [&text](std::optional<Variant>& v) { v->SetText(text); }},
        {"assignment", [&source](std::optional<Variant>& v) { *v = source; }},
        {"copy", [&source](std::optional<Variant>& v) { v.emplace(source); }},
    };
    for (const auto& c : cases)
    {
        // Allowance 0 refuses the first allocation; allowance 1 grants it and refuses the second,
        // leaving a half-made pair that must not stay visible.
        for (const int allowance : {0, 1})
        {
            SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(allowance) + " allocations");
            // Starts out holding 5, so a failed operation must also drop the old value rather than
            // keep it.
            std::optional<Variant> variant(OfInt(5));
            {
                // The inner block ends the rationing before the checks, which may allocate for
                // their messages.
                NoRoomScope rationed(allowance);
                c.hold(variant);
            }
            ExpectEmpty(*variant);
        }
    }
}

TEST(Variant, PrintsTheReadableNameOfTheHeldType)
{
    // Printing has to cope with the null type of a cleared Variant: it gives empty parentheses,
    // while an empty one prints void like any other type name.
    const struct
    {
        Variant variant;
        const char* expected;
    } cases[] = {
        {Variant(), "Variant (void)"},
        {OfBool(true), "Variant (bool)"},
        {OfInt(1), "Variant (int)"},
        {OfUInt(1), "Variant (unsigned int)"},
        {OfFloat(1.0f), "Variant (float)"},
        {OfString("a"), "Variant (String)"},
        {OfText(u"a"), "Variant (Text)"},
        {OfVector3(Vector3::One), "Variant (Vector3)"},
        {Cleared(), "Variant ()"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printed(c.variant), c.expected);
}

TEST(Variant, SettersHoldACopyOfTheirType)
{
    Variant variant;
    variant.SetInt(-7);
    // Stops the test on a wrong type, because the cast that follows would otherwise read the bytes
    // as something they are not.
    ASSERT_TRUE(variant.Holds<std::int32_t>());
    EXPECT_EQ(*static_cast<const std::int32_t*>(variant.GetValue()), -7);

    variant.SetFloat(2.5f);
    EXPECT_FALSE(variant.Holds<std::int32_t>());
    ASSERT_TRUE(variant.Holds<float>());
    EXPECT_EQ(*static_cast<const float*>(variant.GetValue()), 2.5f);

    variant = Vector3(1.0f, 2.0f, 3.0f);
    ASSERT_TRUE(variant.Holds<Vector3>());
    EXPECT_EQ(*static_cast<const Vector3*>(variant.GetValue()), Vector3(1.0f, 2.0f, 3.0f));

    variant.SetBool(true);
    ASSERT_TRUE(variant.Holds<bool>());
    EXPECT_TRUE(*static_cast<const bool*>(variant.GetValue()));
}

TEST(Variant, AReferenceWritesIntoTheCallersVariableAndCopiesShareIt)
{
    Vector3 answer;
    Variant variant = OfInt(3);
    // Replaces the held 3 with the address of answer. There is no creator, since the Variant
    // neither clones nor destroys a variable it does not own; answer must therefore outlive its
    // use through variant and copy.
    variant.Refer(answer);
    EXPECT_TRUE(variant.IsReference());
    EXPECT_TRUE(variant.Holds<Vector3>());
    EXPECT_EQ(variant.GetCreator(), nullptr);
    EXPECT_EQ(variant.GetValue(), &answer);

    Variant copy(variant);
    *static_cast<Vector3*>(copy.GetValue()) = Vector3(1.0f, 2.0f, 3.0f);
    EXPECT_EQ(answer, Vector3(1.0f, 2.0f, 3.0f)) << "a copy refers to the same variable";

    variant.SetFloat(0.5f);
    EXPECT_FALSE(variant.IsReference()) << "a value of its own again";
    EXPECT_EQ(answer, Vector3(1.0f, 2.0f, 3.0f)) << "the variable is not the Variant's to release";
    EXPECT_FALSE(OfFloat(0.5f).IsReference());
    EXPECT_FALSE(Variant().IsReference());
}

TEST(Variant, SettingFromItsOwnValueKeepsTheValue)
{
    // The text comes from the stack, so the String owns its characters and releasing it too early
    // would lose the text as well as the object.
    const StackVariantText owned("Glücksrad");
    Variant variant = OfString(String(owned.characters));
    // The argument lies inside the Variant's own storage, so the new value has to be made before
    // the old one is released. The Vector3 assignment below depends on the same order.
    variant.SetString(*static_cast<const String*>(variant.GetValue()));
    ASSERT_TRUE(variant.Holds<String>());
    EXPECT_STREQ(static_cast<const String*>(variant.GetValue())->GetCString(), "Glücksrad");

    variant = Vector3(4.0f, 5.0f, 6.0f);
    variant = *static_cast<const Vector3*>(variant.GetValue());
    EXPECT_EQ(*static_cast<const Vector3*>(variant.GetValue()), Vector3(4.0f, 5.0f, 6.0f));
}

TEST(Variant, CopiesShareLiteralTextAndCopyOwnedText)
{
    const char* literal = "Studio";
    const Variant fromLiteral = OfString(String(literal));
    // Addresses are compared, not characters: a String made from a literal keeps the literal's
    // pointer, and copying passes it on.
    const Variant literalCopy(fromLiteral);
    EXPECT_EQ(static_cast<const String*>(fromLiteral.GetValue())->GetCString(), literal);
    EXPECT_EQ(static_cast<const String*>(literalCopy.GetValue())->GetCString(), literal);

    // The same characters in writable memory, so each String needs its own buffer: the array, the
    // original and the copy have to be at different addresses.
    const StackVariantText owned("Studio");
    const Variant fromOwned = OfString(String(owned.characters));
    const Variant ownedCopy(fromOwned);
    const char* original = static_cast<const String*>(fromOwned.GetValue())->GetCString();
    const char* copied = static_cast<const String*>(ownedCopy.GetValue())->GetCString();
    EXPECT_NE(original, owned.characters);
    EXPECT_NE(copied, original);
    EXPECT_STREQ(copied, "Studio");

    const char16_t* wideLiteral = u"Bühne";
    const Variant fromWideLiteral = OfText(wideLiteral);
    const Variant wideCopy(fromWideLiteral);
    EXPECT_EQ(static_cast<const Text*>(wideCopy.GetValue())->GetWideCString(), wideLiteral);
}

TEST(Variant, CopiesOwnTheirValueAndCreator)
{
    const Variant original = OfInt(42);
    // Value and creator must both be separate objects, because each Variant releases its own pair;
    // a shared pointer would be released twice.
    Variant copy(original);
    EXPECT_NE(copy.GetValue(), original.GetValue());
    EXPECT_NE(copy.GetCreator(), original.GetCreator());
    EXPECT_EQ(*copy.GetType(), typeid(std::int32_t));

    // Assigning over another type has to replace the creator along with the value, or the int
    // would later be destroyed as a String.
    Variant assigned = OfString("alt");
    assigned = original;
    EXPECT_NE(assigned.GetValue(), original.GetValue());
    ASSERT_TRUE(assigned.Holds<std::int32_t>());
    EXPECT_EQ(*static_cast<const std::int32_t*>(assigned.GetValue()), 42);

    copy.Clear();
    ASSERT_TRUE(original.Holds<std::int32_t>());
    EXPECT_EQ(*static_cast<const std::int32_t*>(original.GetValue()), 42);

    assigned = Cleared();
    ExpectCleared(assigned);
}

TEST(Variant, AssignmentToItselfChangesNothing)
{
    Variant variant = OfString("Finale");
    const void* value = variant.GetValue();
    const Variant::CreateTypeBase* creator = variant.GetCreator();
    // The alias reaches the same object without the self-assignment warning some compilers give.
    // Unchanged pointers afterwards show that nothing was freed and rebuilt.
    Variant& self = variant;
    variant = self;
    EXPECT_EQ(variant.GetValue(), value);
    EXPECT_EQ(variant.GetCreator(), creator);
    EXPECT_STREQ(static_cast<const String*>(variant.GetValue())->GetCString(), "Finale");
}

// Each row lets the creator of a compare a with b and expects exactly -1, 0, 1 or a named
// constant. Unsigned 1 against 0xFFFFFFFF must give -1; read as signed, the second would be -1 and
// the result 1. Floats compare by number, so -0 equals 0, but Vector3 goes by bytes: -0.0f ends in
// 80 where 0.0f ends in 00, which puts 0 first.
TEST(Variant, CreatorsCompareByTheirTypesOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const StackVariantText owned("Quiz");
    const struct
    {
        const char* name;
        Variant a;
        Variant b;
        int expected;
    } cases[] = {
        {"int 1 against -1", OfInt(1), OfInt(-1), 1},
        {"int -1 against 1", OfInt(-1), OfInt(1), -1},
        {"unsigned 1 against the largest", OfUInt(1), OfUInt(0xFFFFFFFFu), -1},
        {"unsigned equal", OfUInt(9), OfUInt(9), 0},
        {"int against float", OfInt(1), OfFloat(1.0f), Variant::kDifferentTypes},
        {"int against empty", OfInt(0), Variant(), Variant::kDifferentTypes},
        {"int against cleared", OfInt(0), Cleared(), Variant::kDifferentTypes},
        {"float NaN against 1", OfFloat(nan), OfFloat(1.0f), Variant::kUnordered},
        {"float 1 against NaN", OfFloat(1.0f), OfFloat(nan), Variant::kUnordered},
        {"float -0 against 0", OfFloat(-0.0f), OfFloat(0.0f), 0},
        {"float 2 against 1", OfFloat(2.0f), OfFloat(1.0f), 1},
        {"bool false against true", OfBool(false), OfBool(true), -1},
        {"String literal against owned copy", OfString("Quiz"), OfString(String(owned.characters)), 0},
        {"String Apfel against Birne", OfString("Apfel"), OfString("Birne"), -1},
        {"String longer against its prefix", OfString("Quizshow"), OfString("Quiz"), 1},
        {"Text b against a", OfText(u"b"), OfText(u"a"), 1},
        {"Text equal", OfText(u"Ä"), OfText(u"Ä"), 0},
        {"Vector3 equal", OfVector3(Vector3::One), OfVector3(Vector3::One), 0},
        // Byte order, not numeric order: 1.0f is 00 00 80 3F, 2.0f is 00 00 00 40.
        {"Vector3 x 1 against x 2", OfVector3(Vector3(1, 0, 0)), OfVector3(Vector3(2, 0, 0)), 1},
        {"Vector3 0 against -0", OfVector3(Vector3(0, 0, 0)), OfVector3(Vector3(-0.0f, 0, 0)), -1},
        {"Vector3 against String", OfVector3(Vector3::One), OfString("1"), Variant::kDifferentTypes},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empty and cleared Variants have no creator to call, so the table places them only as b.
        ASSERT_NE(c.a.GetCreator(), nullptr);
        EXPECT_EQ(c.a.GetCreator()->Compare(c.a, c.b), c.expected);
    }
}

// Both operands are floats while the creator belongs to int, so checking the operands against each
// other alone would miss the mismatch.
TEST(Variant, ACreatorComparesOnlyValuesOfItsOwnType)
{
    const Variant holdsInt = OfInt(1);
    const Variant a = OfFloat(1.0f);
    const Variant b = OfFloat(2.0f);
    EXPECT_EQ(holdsInt.GetCreator()->Compare(a, b), Variant::kDifferentTypes);
}

TEST(Variant, CloneCreatorMakesACreatorForTheSameType)
{
    const Variant original = OfText(u"Runde");
    // The caller owns the cloned creator and has to delete it.
    const Variant::CreateTypeBase* creator = original.GetCreator()->CloneCreator();
    void* value = creator->Clone(original.GetValue());
    EXPECT_EQ(static_cast<const Text*>(value)->Compare(Text(u"Runde")), 0);
    // The value goes first: it is a bare void pointer, and the creator about to be deleted is what
    // knows how to destroy it.
    creator->Destroy(value);
    delete creator;
}
