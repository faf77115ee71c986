/*
 * Checks what hints write about themselves and how callback hints find their target. The value
 * hints are serialized into a RecordingSerializer and compared line by line, which fixes the type
 * number, the field names and their order. The callback tests go through a registry keyed by uuid,
 * which is shared by the hints and outlives them. For that reason the objects they bind are
 * static.
 */
#include "data/serialization/SerializerHintCallback.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/SerializerHints.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace
{
// The hint is serialized directly and not through the serializer's Hint method, so the lines start
// with the type and have no "Hint" line before them.
std::vector<std::string> Written(SerializerHint& hint)
{
    RecordingSerializer serializer;
    hint.Serialize(serializer);
    return serializer.calls;
}

// An object with a button: it registers its callback through a hint.
class Button
{
public:
    // Makes a new delegate for the same object and method each time; the tests rely on such
    // delegates being equal and having the same hash.
    SerializerHintCallback::Callback MakeCallback() { return SerializerHintCallback::Callback(this, &Button::OnPress); }
    void OnPress(const String& text) { pressed.push_back(text.GetCString()); }

    std::vector<std::string> pressed;
};
} // namespace

TEST(SerializerHintTest, PlainObjectSerializesNothingAndNamesItsClass)
{
    Object object(String("thing"));
    RecordingSerializer serializer;
    object.Serialize(serializer);
    EXPECT_TRUE(serializer.calls.empty());
    EXPECT_STREQ(object.GetClassName(), "Object");
}

TEST(SerializerHintTest, ValueHintsWriteTypeThenTheirFieldsInOrder)
{
    SerializerHintRange range(0.5f, 2.0f);
    EXPECT_THAT(Written(range), ElementsAre("U32 Type=0", "Begin AdditionalData", "F32 Min=0.500000", "F32 Max=2.000000", "End"));

    SerializerHintFilename file("[CP]/", "Data/Common/", "*.xml", "Textures");
    EXPECT_THAT(Written(file), ElementsAre("U32 Type=1", "Begin AdditionalData", "String Shortcut=[CP]/",
                                           "String ShortcutPath=Data/Common/", "String Filter=*.xml",
                                           "String StartupPath=Textures", "End"));

    SerializerHintToolTip tip("Speed of the car");
    EXPECT_THAT(Written(tip), ElementsAre("U32 Type=3", "Begin AdditionalData", "String Tooltip=Speed of the car", "End"));

    SerializerHintFlags flags(-3);
    EXPECT_THAT(Written(flags), ElementsAre("U32 Type=6", "Begin AdditionalData", "S32 flags=-3", "End"));

    SerializerHintObjectLink link("Scene");
    EXPECT_THAT(Written(link), ElementsAre("U32 Type=9", "Begin AdditionalData", "String types=Scene", "End"));
    EXPECT_STREQ(link.GetClassName(), "SerializerHintObjectLink");
}

TEST(SerializerHintTest, ComboboxWritesEntriesInKeyOrderAsPairs)
{
    SerializerHintCombobox combo;
    combo.AddEntry("b", "Second");
    combo.AddEntry("a", 7);
    // Adding a key again replaces its value, so the count stays at 2.
    combo.AddEntry("b", "Replaced");

    EXPECT_EQ(combo.GetEntryCount(), 2u);
    EXPECT_STREQ(combo.GetEntry("b").GetCString(), "Replaced");
    EXPECT_STREQ(combo.GetEntry("missing").GetCString(), "");
    // The number 7 was stored as text; ToInt turns it back, and gives 0 for text that is not a
    // number.
    EXPECT_EQ(SerializerHintCombobox::ToInt(combo.GetEntry("a")), 7);
    EXPECT_EQ(SerializerHintCombobox::ToInt("x"), 0);
    // The container line carries the count 2 and the kind 2. "a" comes first although "b" was
    // added first, and each pair has a numbered section of its own.
    EXPECT_THAT(Written(combo),
                ElementsAre("U32 Type=2", "Begin AdditionalData", "Container Entries 2 2", "Begin Entries_pair0",
                            "String Key=a", "String Value=7", "End", "Begin Entries_pair1", "String Key=b",
                            "String Value=Replaced", "End", "EndContainer", "End"));

    combo.Clear();
    EXPECT_EQ(combo.GetEntryCount(), 0u);
}

// Registrations are kept until exit, so the buttons the tests bind live as long.
TEST(SerializerHintTest, CallbackHintsOnEqualDelegatesShareOneRegistration)
{
    static Button button;
    SerializerHintCallback first(button.MakeCallback());
    SerializerHintCallback second(button.MakeCallback());
    ASSERT_EQ(first.GetUuid(), second.GetUuid());
    EXPECT_EQ(first.GetUuid(), button.MakeCallback().Hash());

    // The parameter belongs to the hint, not to the shared registration: the second hint passes
    // "go", InvokeByUuid passes its own text, and the first hint still writes an empty param
    // below.
    second.SetParam("go");
    EXPECT_TRUE(second.Invoke());
    EXPECT_TRUE(SerializerHintCallback::InvokeByUuid(first.GetUuid(), "again"));
    EXPECT_THAT(button.pressed, ElementsAre("go", "again"));
    EXPECT_THAT(Written(first), ElementsAre("U32 Type=4", "Begin AdditionalData",
                                            "U32 uuid=" + std::to_string(first.GetUuid()), "String param=", "End"));
}

TEST(SerializerHintTest, ARegistrationOutlivesItsHintAndUnknownUuidsCallNothing)
{
    static Button button;
    // The hint is a temporary that is gone at the end of this statement; just its uuid is kept.
    const std::uint32_t uuid = SerializerHintCallback(button.MakeCallback()).GetUuid();

    EXPECT_TRUE(SerializerHintCallback::InvokeByUuid(uuid, "late"));
    EXPECT_THAT(button.pressed, ElementsAre("late"));
    EXPECT_FALSE(SerializerHintCallback::InvokeByUuid(0x12345678u, "never registered"));
    // A hint made without a callback has nothing to call and reports that with false.
    EXPECT_FALSE(SerializerHintCallback().Invoke());
}
