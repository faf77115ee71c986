/*
 * Pins how a draggable point starts out, how it reports changes and how it takes its value from a
 * minigame's settings. The change flag is the thread through the tests: construction and edits
 * raise it, taking it lowers it, and a value read from the settings leaves it lowered. The
 * settings class here owns two points and reads them from XML text in memory, so that found and
 * missing values can be told apart.
 */
#include "data/files/File.h"
#include "data/serialization/Object.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "editor/components/DraggablePosition.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// A minigame's settings with two points in its programmer settings, which it reads as the games do:
// inside the group's section, each under its label.
class MarbleRunSettings : public Object
{
public:
    void Serialize(Serializer& serializer) override
    {
        serializer.BeginSection("Programmer Settings");
        target.ReadPosition(serializer);
        pointOnDisc.ReadPosition(serializer);
        serializer.EndSection();
    }

    // The start value differs from zero, so a test can tell a point that kept its start from one
    // that was merely zeroed.
    DraggablePosition target{this, "Programmer Settings", "Target Center", Vector3(1, 2, 3)};
    DraggablePosition pointOnDisc{this, "Programmer Settings", "Point 1 On Disc", Vector3(0, 0, 0)};
};

// The text is taken by value because OpenMemory works on the caller's bytes: data() then gives a
// writable buffer that outlives the reader.
void ReadMarbleRunSettings(MarbleRunSettings& settings, std::string text)
{
    File file;
    file.OpenMemory(text.data(), static_cast<std::uint32_t>(text.size()), false);
    XmlSerializerToObject reader(file, 0);
    settings.Serialize(reader);
}
} // namespace

TEST(DraggablePosition, ConstructionLeavesAPickableHandleThatCountsAsChanged)
{
    DraggablePosition point;
    EXPECT_EQ(point.GetGroup(), String(""));
    EXPECT_EQ(point.GetLabel(), String(""));
    EXPECT_TRUE(point.GetOwner().IsNone());
    EXPECT_EQ(point.GetPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(point.GetScale().Get(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(point.GetPickShape().GetKind(), EditorIntersectionFunctor::KIND_SPHERE);
    // The pick shape has no size until Reset gives it extents of 1, hence the radius of 0 here and
    // 1 below.
    EXPECT_FLOAT_EQ(point.GetPickShape().GetBoundingRadius(), 0.0f);
    EXPECT_TRUE(point.GetSelection().IsSelectable());
    EXPECT_EQ(point.GetSelection().GetValue(), 0);
    EXPECT_EQ(point.GetSelection().GetObject(), nullptr);
    point.GetPickShape().Reset();
    EXPECT_FLOAT_EQ(point.GetPickShape().GetBoundingRadius(), 1.0f);

    // The first take reports the change and lowers the flag, so the second finds nothing.
    EXPECT_TRUE(point.TakeChanged());
    EXPECT_FALSE(point.TakeChanged());

    int settings = 0;
    // A null group reads back as an empty string, and the settings pointer becomes the selection's
    // object.
    point.Init(&settings, nullptr, "Control Point 3");
    EXPECT_EQ(point.GetGroup(), String(""));
    EXPECT_EQ(point.GetLabel(), String("Control Point 3"));
    EXPECT_EQ(point.GetSelection().GetObject(), &settings);
}

TEST(DraggablePosition, StartPositionAndEditsCountAsChangesOnce)
{
    int settings = 0;
    DraggablePosition point(&settings, "Programmer Settings/Marble Run Spline", "Control Point 1", Vector3(1, 2, 3));
    EXPECT_EQ(point.GetGroup(), String("Programmer Settings/Marble Run Spline"));
    EXPECT_EQ(point.GetSelection().GetObject(), &settings);
    EXPECT_EQ(point.GetPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(point.GetScale().Get(), Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_TRUE(point.TakeChanged());
    EXPECT_FALSE(point.TakeChanged());

    // The flag was lowered just above, so the change seen next can come only from this edit.
    point.SetPosition(Vector3(4, 5, 6));
    EXPECT_TRUE(point.TakeChanged());
    EXPECT_FALSE(point.TakeChanged());
    EXPECT_EQ(point.GetPosition(), Vector3(4, 5, 6));
}

TEST(DraggablePosition, AValueReadFromTheSettingsIsNoChange)
{
    MarbleRunSettings settings;
    ReadMarbleRunSettings(settings, R"(<Root><Section id="Programmer Settings">
        <V3 id="Target Center" x="7" y="8" z="9"/><V3 id="Point 1 On Disc" x="-1" y="0" z="0.5"/>
        </Section></Root>)");
    EXPECT_EQ(settings.target.GetPosition(), Vector3(7, 8, 9));
    EXPECT_EQ(settings.pointOnDisc.GetPosition(), Vector3(-1, 0, 0.5f));
    // Nothing has taken the flag raised by construction, so the read itself must have lowered it.
    EXPECT_FALSE(settings.target.TakeChanged());
    EXPECT_FALSE(settings.pointOnDisc.TakeChanged());
}

TEST(DraggablePosition, AValueMissingFromTheSettingsChangesNeitherValueNorFlag)
{
    MarbleRunSettings settings;
    // Lowers the flag of one point only. The two enter the read with different flags, which shows
    // that a missing value neither raises nor lowers it.
    settings.pointOnDisc.TakeChanged();
    ReadMarbleRunSettings(settings, R"(<Root><Section id="Programmer Settings">
        <V3 id="Another Point" x="7" y="8" z="9"/></Section></Root>)");
    EXPECT_EQ(settings.target.GetPosition(), Vector3(1, 2, 3));
    EXPECT_TRUE(settings.target.TakeChanged()) << "still the start's change";
    EXPECT_FALSE(settings.pointOnDisc.TakeChanged());
}
