/*
 * Exercises a per-object store of named Variant values. IntValue builds the values that go in and
 * IntOf turns what comes back into a plain integer, so the tests can compare numbers. They cover
 * missing names, replacement, copying, erasure and the defaults record.
 */
#include "foundation/text/Parameterizable.h"

#include <gtest/gtest.h>

namespace
{
Variant IntValue(std::int32_t value)
{
    Variant variant;
    variant.SetInt(value);
    return variant;
}

// Checks the held type before the cast, and gives -1 for an empty or differently typed Variant, so
// the tests store values other than -1.
std::int32_t IntOf(const Variant& variant)
{
    return variant.Holds<std::int32_t>() ? *static_cast<const std::int32_t*>(variant.GetValue()) : -1;
}
} // namespace

TEST(ParameterizableTest, AMissingNameAnswersTheOneSharedEmptyVariant)
{
    Parameterizable first;
    const Parameterizable second;
    const Variant& missing = first.GetParameter("quality");
    // Addresses are compared here: two objects and two names must lead to the same instance.
    EXPECT_EQ(&missing, &second.GetParameter("other"));
    EXPECT_EQ(missing.GetValue(), nullptr);
    EXPECT_FALSE(first.HasParameter("quality"));

    first.SetParameter("quality", IntValue(3));
    EXPECT_EQ(IntOf(first.GetParameter("quality")), 3);
    EXPECT_EQ(&second.GetParameter("quality"), &missing) << "values belong to their object";
    EXPECT_FALSE(first.HasParameter("Quality")) << "names compare exactly";
}

TEST(ParameterizableTest, SettingTwiceKeepsTheSecondValueAndTheStoredValueIsACopy)
{
    Parameterizable object;
    Variant value = IntValue(1);
    object.SetParameter("level", value);
    // Changes the source after it was stored; the object must still read 1 until the second
    // SetParameter.
    value.SetInt(2);
    EXPECT_EQ(IntOf(object.GetParameter("level")), 1);
    object.SetParameter("level", value);
    EXPECT_EQ(IntOf(object.GetParameter("level")), 2);
}

TEST(ParameterizableTest, RemovingAndClearingErase)
{
    Parameterizable object;
    object.SetParameter("a", IntValue(1));
    object.SetParameter("b", IntValue(2));
    object.RemoveParameter("missing");
    EXPECT_TRUE(object.HasParameter("a"));
    EXPECT_TRUE(object.HasParameter("b"));

    object.RemoveParameter("a");
    EXPECT_FALSE(object.HasParameter("a"));
    EXPECT_EQ(IntOf(object.GetParameter("b")), 2);
    object.ClearParameters();
    EXPECT_FALSE(object.HasParameter("b"));
}

TEST(ParameterizableTest, DefaultsAreOneZeroRecord)
{
    const Parameterizable first;
    const Parameterizable second;
    EXPECT_EQ(&first.GetDefaults(), &second.GetDefaults());
    EXPECT_EQ(first.GetDefaults().flags, 0u);
}
