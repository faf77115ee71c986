// The crossbow's settings: creation by name, the declared fields in order, the platform sections and the
// disc plane derived from the three draggable points.
#include "minigames/action/armbrustschiessen/ArmbrustschiessenMiniGameInfo.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tools/sampledata/MiniGameIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The recorder notes the tooltip hint before the field it belongs to, so each field makes two
// entries in this order.
std::vector<std::string> ArmbrustField(const std::string& kind, const std::string& tip)
{
    return {"hint Tooltip=" + tip, kind};
}

// Reads the text as the settings file into the object through the platform section of that name.
void ArmbrustRead(const TemporaryFolder& folder, const std::string& text, ArmbrustschiessenMiniGameInfo& info,
                  const char* section)
{
    // The common settings are read first and the platform section after them, both with the same
    // reader on the same file. The file is overwritten on each call, so one folder serves several
    // cases.
    folder.WriteFile("Settings.xml", text);
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
    MiniGameInfo::PlatformProxy* proxy = info.GetPlatformProxy();
    // The name decides which section the proxy reads, so it has to be set before the proxy is
    // serialized. The proxy is obtained from info and is not deleted here.
    proxy->SetName(section);
    SerializeObject(reader, *proxy);
}

// std::to_string keeps six decimals, which is enough for the whole-number coordinates used below.
std::string ArmbrustVector(const char* name, float x, float y, float z)
{
    return "<Vector3 id=\"" + std::string(name) + "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) +
           "\" z=\"" + std::to_string(z) + "\"/>";
}
} // namespace

// The returned object is owned by the caller, hence the unique_ptr, and the cast proves its real
// type. The second lookup adds a single letter and must give null, so a name that merely begins
// like a registered one finds nothing.
TEST(ArmbrustschiessenMiniGameInfoTest, IsCreatedByItsClassNameOnly)
{
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("ArmbrustschiessenMiniGame"));
    ASSERT_NE(dynamic_cast<ArmbrustschiessenMiniGameInfo*>(info.get()), nullptr);
    EXPECT_EQ(Factory::Create(MiniGameInfoRegistry::Get(), String("ArmbrustschiessenMiniGameInfoX"), false), nullptr);
}

// Pins names, defaults, tips and order as exact text, so changing any one of them in the class
// fails here. The vector fields are recorded without a value after the equals sign, so their
// defaults are not covered by this test.
TEST(ArmbrustschiessenMiniGameInfoTest, DeclaresItsFieldsAfterTheBaseInOrderWithTips)
{
    ArmbrustschiessenMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    const std::string disc = "Defines the disc plane of the target disc.";
    // The lone "End" closes the programmer settings opened by the "Begin" entry and has no
    // tooltip, which is why it is not built by the helper.
    const std::vector<std::vector<std::string>> table = {
        ArmbrustField("F32 Accuracy Medium=0.400000",
                      "A value of 0.5 means that the AI will hit into the inner 50% of the target. The accuracy in easy mode is always 100%"),
        ArmbrustField("F32 Accuracy Hard=0.250000",
                      "A value of 0.25 means that the AI will hit into the inner 25% of the target. The accuracy in easy mode is always 100%"),
        ArmbrustField("F32 Fastest AI Shot=0.500000", "Minimum time between two AI shots"),
        ArmbrustField("F32 Slowest AI Shot=3.500000", "Maximum time between two AI shots"),
        ArmbrustField("Vector2 Sway Factor=", "Strength of weapon sway"),
        ArmbrustField("F32 Kickback Factor Camera=4.000000", "How much kickback do you want on the camera"),
        ArmbrustField("F32 Kickback Factor Weapon=0.050000", "How much kickback do you want on the weapon"),
        ArmbrustField("F32 Kickback Speed=1.000000", "Speed of the kickback animation"),
        ArmbrustField("F32 Camera Distance=20.000000", "Distance of the camera to the rotating point in first person mode (just for visuals)"),
        ArmbrustField("F32 Sway Speed Factor=1.000000", "Speed factor for weapon sway"),
        ArmbrustField("Vector2 Cursor Sway Factor=", "How much does cursor movement influence the target position"),
        ArmbrustField("Begin Programmer Settings", "Please do not change unless you know what you are doing!"),
        ArmbrustField("Vector3 Target Center=", "Center of the target disc."),
        ArmbrustField("Vector3 Point 1 On Disc=", disc),
        ArmbrustField("Vector3 Point 2 On Disc=", disc),
        ArmbrustField("F32 Radius of Target=2.000000", "Radius of the outermost ring."),
        ArmbrustField("F32 Inner Bull's Eye Radius=0.100000", "Radius of the 10-points circle."),
        ArmbrustField("F32 Bullet Hole Radius=0.150000",
                      "Radius of a bullet hole (will be subtracted from the center distance when calculating points)."),
        {"End"},
    };
    // The recorder delivers one flat list, so the rows are joined into one before the comparison.
    std::vector<std::string> expected;
    for (const std::vector<std::string>& row : table)
        expected.insert(expected.end(), row.begin(), row.end());
    // The base settings come first, ending with the tie-breaker time.
    const std::vector<std::string> declared = recording.Declarations();
    const auto baseEnd = std::find(declared.begin(), declared.end(), "F32 Tie Breaker Display Time=2.000000");
    // Has to stop the test: if the base's last entry is not found, baseEnd + 1 would step past the
    // end of the vector.
    ASSERT_NE(baseEnd, declared.end());
    // Compares everything after the base up to the end, so an extra field fails just as a missing
    // one does.
    EXPECT_EQ(std::vector<std::string>(baseEnd + 1, declared.end()), expected);
}

TEST(ArmbrustschiessenMiniGameInfoTest, OnlyTheConsoleSectionReadsTheStickCursor)
{
    TemporaryFolder folder;
    // One text serves as a pattern for all sections. It always contains the three cursor values,
    // and they differ from the defaults, so a section that ignores them can be told from one that
    // reads them.
    const std::string file =
        "<Root><Section id=\"MiniGameInfo\"/><Section id=\"MiniGameInfo_pc\"><Float id=\"First Person Field Of View\" val=\"60\"/>"
        "<Float id=\"Sensitivity\" val=\"1.5\"/><Float id=\"Cursor Acceleration\" val=\"9\"/>"
        "<Float id=\"Cursor Deceleration\" val=\"9\"/><Float id=\"Max. Cursor Speed\" val=\"9\"/></Section></Root>";
    struct Case
    {
        const char* section;
        bool readsStick;
    };
    for (const Case& c : {Case{"MiniGameInfo_pc", false}, Case{"MiniGameInfo_ps3", true}, Case{"MiniGameInfo_wii", false},
                          Case{"MiniGameInfo_move", false}})
    {
        SCOPED_TRACE(c.section);
        std::string text = file;
        // 15 is the length of "MiniGameInfo_pc". The search skips the plain "MiniGameInfo" section
        // in front because that name lacks the suffix, so only the platform section is renamed.
        text.replace(text.find("MiniGameInfo_pc"), 15, c.section);
        ArmbrustschiessenMiniGameInfo info;
        ArmbrustRead(folder, text, info, c.section);
        EXPECT_EQ(info.firstPersonFieldOfView, 60.0f);
        EXPECT_EQ(info.sensitivity, 1.5f);
        // The defaults 1, 2 and 0.5 must survive where the section does not read the stick,
        // although the file offers 9 for each. The field of view and the sensitivity are read in
        // every section.
        EXPECT_EQ(info.cursorAcceleration, c.readsStick ? 9.0f : 1.0f);
        EXPECT_EQ(info.cursorDeceleration, c.readsStick ? 9.0f : 2.0f);
        EXPECT_EQ(info.maxCursorSpeed, c.readsStick ? 9.0f : 0.5f);
    }
}

TEST(ArmbrustschiessenMiniGameInfoTest, DerivesTheDiscPlaneFromItsThreePoints)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* name;
        Vector3 center, point1, point2, normal;
    };
    const Vector3 c(1.0f, 2.0f, 3.0f);
    // The normal is the cross product of the ways from the centre to point 1 and to point 2: (0,
    // 0, 1) × (0, 1, 0) = (-1, 0, 0). Swapping the points would turn it round. Collinear or
    // coincident points give a zero product that cannot be normalised, so the normal falls back to
    // (0, 1, 0).
    for (const Case& k : {Case{"facing the shooter", c, c + Vector3(0, 0, 1), c + Vector3(0, 1, 0), Vector3(-1, 0, 0)},
                          Case{"collinear", c, c + Vector3(1, 1, 1), c + Vector3(2, 2, 2), Vector3(0, 1, 0)},
                          Case{"coincident", c, c, c, Vector3(0, 1, 0)}})
    {
        SCOPED_TRACE(k.name);
        ArmbrustschiessenMiniGameInfo info;
        // The points sit in a section nested in the common one, and the text has no platform
        // section, so the plane must come from the common settings alone.
        ArmbrustRead(folder,
                     "<Root><Section id=\"MiniGameInfo\"><Section id=\"Programmer Settings\">" +
                         ArmbrustVector("Target Center", k.center.x, k.center.y, k.center.z) +
                         ArmbrustVector("Point 1 On Disc", k.point1.x, k.point1.y, k.point1.z) +
                         ArmbrustVector("Point 2 On Disc", k.point2.x, k.point2.y, k.point2.z) + "</Section></Section></Root>",
                     info, "MiniGameInfo_pc");
        // With the centre (1, 2, 3) the distance checked below is -1 for the first row and 2 for
        // the two fallback rows.
        EXPECT_NEAR(info.GetDiscNormal().x, k.normal.x, 1e-6f);
        EXPECT_NEAR(info.GetDiscNormal().y, k.normal.y, 1e-6f);
        EXPECT_NEAR(info.GetDiscNormal().z, k.normal.z, 1e-6f);
        // The plane passes through the centre.
        EXPECT_NEAR(info.GetDiscPlaneDistance(), k.normal.Dot(k.center), 1e-5f);
    }
}

TEST(ArmbrustschiessenMiniGameInfoTest, AnEditorDragDerivesThePlaneAgainOnce)
{
    ArmbrustschiessenMiniGameInfo info;
    const Vector3 c(0.0f, 1.0f, 10.0f);
    // Setting a position does not by itself bring the plane up to date in this test; EditorRefresh
    // is called after all three points are in place.
    info.GetTargetCenter().SetPosition(c);
    info.GetDiscPoint1().SetPosition(c + Vector3(0, 0, 1));
    info.GetDiscPoint2().SetPosition(c + Vector3(0, 1, 0));
    info.EditorRefresh();
    EXPECT_EQ(info.GetDiscNormal(), Vector3(-1, 0, 0));

    // These point into info, so dragging through them moves the object's own points.
    DraggablePosition* points[] = {&info.GetTargetCenter(), &info.GetDiscPoint1(), &info.GetDiscPoint2()};
    for (int point = 0; point < 3; ++point)
    {
        SCOPED_TRACE(point);
        // The previous turn left one point displaced, so all three go back to the start and a
        // refresh takes that as the new basis. Only then is the flag cleared, because that refresh
        // may have set it.
        info.GetTargetCenter().SetPosition(c);
        info.GetDiscPoint1().SetPosition(c + Vector3(0, 0, 1));
        info.GetDiscPoint2().SetPosition(c + Vector3(0, 1, 0));
        info.EditorRefresh();
        info.SetChanged(false);
        info.EditorRefresh();
        EXPECT_FALSE(info.IsChanged()) << "a refresh without a drag changes nothing";

        // Any one point dragged sideways tilts the disc.
        const Vector3 before = info.GetDiscNormal();
        // The disc lies across the x axis, so this shift takes the point out of its plane; a shift
        // within the plane could leave the normal as it was. Moving point 1, for example, changes
        // the product from (-1, 0, 0) to (-1, 0, 1).
        points[point]->SetPosition(points[point]->GetPosition() + Vector3(1, 0, 0));
        info.EditorRefresh();
        EXPECT_TRUE(info.IsChanged());
        EXPECT_NE(info.GetDiscNormal(), before);
        // The test clears the flag itself, then refreshes again without a drag: the flag stays
        // clear only if the first refresh has remembered the dragged position.
        info.SetChanged(false);
        info.EditorRefresh();
        EXPECT_FALSE(info.IsChanged());
    }
}

TEST(ArmbrustschiessenMiniGameInfoTest, TheSampleDataGivesTheCrossbowATieBreakerId)
{
    // The table's own check (Ids 0 to 24, the tie-breaker Ids to the games that show one) runs as it
    // compiles; the lookup gives -1 for a class it lacks.
    EXPECT_EQ(SampleMiniGameId("ArmbrustschiessenMiniGame"), 1);
    // -1 lies outside the Ids from 0 to 24, so an unknown class cannot be confused with a game; 0
    // would not do, as it is an Id itself.
    EXPECT_EQ(SampleMiniGameId("SampleActionMiniGame"), -1);
}
