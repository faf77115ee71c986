// The slingshot's settings: the declared fields in order, the platform sections, the table plane derived
// from the three draggable points, and chances that do not add up to 100.
#include "minigames/action/flitschen/FlitschenMiniGameInfo.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/action/flitschen/FlitschenShooting.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"
#include "tests/support/CapturedLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Overwrites the folder's one Settings.xml with text and fills info from it in two passes over the
// same reader: first the settings themselves, then their platform proxy. The folder can therefore
// be reused between calls, as the loops below do, but info should be fresh for each text if its
// defaults matter. A platform section that the text leaves out is accepted: the plane and chances
// tests name one without writing it.
void FlitschenRead(const TemporaryFolder& folder, const std::string& text, FlitschenMiniGameInfo& info, const char* section)
{
    folder.WriteFile("Settings.xml", text);
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
    MiniGameInfo::PlatformProxy* proxy = info.GetPlatformProxy();
    // The name has to be set before the proxy is read, since it is what ties the proxy to one of
    // the file's platform sections.
    proxy->SetName(section);
    SerializeObject(reader, *proxy);
}

// Builds the nested section that holds the three points. std::to_string keeps six decimals, so the
// whole-numbered coordinates used here reach the reader without rounding.
std::string FlitschenTable(const Vector3& center, const Vector3& point1, const Vector3& point2)
{
    auto vector = [](const char* name, const Vector3& v) {
        return "<Vector3 id=\"" + std::string(name) + "\" x=\"" + std::to_string(v.x) + "\" y=\"" + std::to_string(v.y) +
               "\" z=\"" + std::to_string(v.z) + "\"/>";
    };
    return "<Section id=\"Programmer Settings\">" + vector("Target Center", center) + vector("Point 1 On Disc", point1) +
           vector("Point 2 On Disc", point2) + "</Section>";
}
} // namespace

TEST(FlitschenMiniGameInfoTest, IsCreatedByItsClassName)
{
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("FlitschenMiniGame"));
    // dynamic_cast gives null both for a null pointer and for an object of another class, so this
    // one check covers a failed creation and a wrong type.
    EXPECT_NE(dynamic_cast<FlitschenMiniGameInfo*>(info.get()), nullptr);
}

TEST(FlitschenMiniGameInfoTest, DeclaresTheChancesThenItsFieldsInOrderWithTips)
{
    FlitschenMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    std::vector<std::string> expected;
    const char* difficulties[] = {"Easy", "Medium", "Hard"};
    // One row per difficulty, one column per area from 0 to 3 points. Each row adds up to 100, for
    // example Medium with 25 + 40 + 20 + 15.
    const int defaults[3][4] = {{50, 30, 20, 0}, {25, 40, 20, 15}, {0, 20, 45, 35}};
    for (int difficulty = 0; difficulty < 3; ++difficulty)
    {
        // The areas run inside the difficulties, so all four Easy chances come before the first
        // Medium one. Each chance gives four entries, its three hints and then the field, 48 in
        // all.
        for (int area = 0; area < 4; ++area)
        {
            const std::string name = std::string("AI ") + std::to_string(area) + "-Point Chance " + difficulties[difficulty];
            expected.push_back("hint Min=0.000000");
            expected.push_back("hint Max=100.000000");
            expected.push_back("hint Tooltip=AI's chance of hitting the " + std::to_string(area) + "-point area in percent in " +
                               difficulties[difficulty] + " mode. The chances have to add up to 100 percent.");
            expected.push_back("S32 " + name + "=" + std::to_string(defaults[difficulty][area]));
        }
    }
    // Pairs of a tooltip and the declaration that follows it. The section's Begin carries a
    // tooltip as well, and the vector entries end at the equals sign because the recording shows
    // no value for them.
    const std::vector<std::pair<std::string, std::string>> rest = {
        {"Minimum time between two AI shots", "F32 Fastest AI Shot=0.500000"},
        {"Maximum time between two AI shots", "F32 Slowest AI Shot=3.500000"},
        {"Strength of weapon sway", "Vector2 Sway Factor="},
        {"Speed factor for weapon sway", "F32 Sway Speed Factor=1.000000"},
        {"How much does cursor movement influence the target position", "Vector2 Cursor Sway Factor="},
        {"Distance of the camera to the thumb in first person mode. Must be chosen accordingly to the field of view.",
         "F32 Camera Distance=9.000000"},
        {"Distance of the camera to the thumb in first person mode when looking down. Must be chosen accordingly to the field of view.",
         "F32 Camera Distance Look Down=5.000000"},
        {"Please do not change unless you know what you are doing!", "Begin Programmer Settings"},
        {"Center of the target table.", "Vector3 Target Center="},
        {"Defines the plane of the target table.", "Vector3 Point 1 On Disc="},
        {"Defines the plane of the target table.", "Vector3 Point 2 On Disc="},
        {"Width of the target table", "F32 Table Width=7.000000"},
        {"Length of the target table", "F32 Table Length=10.000000"},
        {"Width of the area where you get three points", "F32 Three Point Area Width=2.000000"},
        {"Width of the area where you get one point", "F32 One Point Area Width=3.000000"},
    };
    for (const auto& [tip, field] : rest)
    {
        expected.push_back("hint Tooltip=" + tip);
        expected.push_back(field);
    }
    // Closes Programmer Settings, so the fields from Target Center on lie inside that section.
    expected.push_back("End");
    const std::vector<std::string> declared = recording.Declarations();
    // The inherited fields are declared first, and this is the last of them. It is found by its
    // full text including the default, so changing that default or adding an inherited field after
    // it affects this test too.
    const auto baseEnd = std::find(declared.begin(), declared.end(), "F32 Tie Breaker Display Time=2.000000");
    ASSERT_NE(baseEnd, declared.end());
    // Comparing the whole remainder makes an extra, missing or reordered declaration fail. The
    // assertion above must come first, as baseEnd + 1 is invalid when nothing was found.
    EXPECT_EQ(std::vector<std::string>(baseEnd + 1, declared.end()), expected);
}

TEST(FlitschenMiniGameInfoTest, OnlyTheConsoleSectionReadsTheStickCursor)
{
    TemporaryFolder folder;
    for (const char* section : {"MiniGameInfo_pc", "MiniGameInfo_ps3"})
    {
        SCOPED_TRACE(section);
        const bool console = std::string(section) == "MiniGameInfo_ps3";
        FlitschenMiniGameInfo info;
        FlitschenRead(folder,
                      std::string("<Root><Section id=\"MiniGameInfo\"/><Section id=\"") + section +
                          "\"><Float id=\"Sensitivity\" val=\"1.5\"/><Float id=\"Cursor Acceleration\" val=\"9\"/>"
                          "<Float id=\"Cursor Deceleration\" val=\"9\"/><Float id=\"Max. Cursor Speed\" val=\"9\"/></Section></Root>",
                      info, section);
        // Sensitivity is read from both sections. The three cursor values below are 9 in both
        // files, yet under the pc section they keep their defaults of 1, 2 and 0.5.
        EXPECT_EQ(info.sensitivity, 1.5f);
        EXPECT_EQ(info.cursorAcceleration, console ? 9.0f : 1.0f);
        EXPECT_EQ(info.cursorDeceleration, console ? 9.0f : 2.0f);
        EXPECT_EQ(info.maxCursorSpeed, console ? 9.0f : 0.5f);
    }
}

TEST(FlitschenMiniGameInfoTest, DerivesTheTablePlaneFromItsThreePoints)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* name;
        Vector3 point1;
        Vector3 point2;
        Vector3 normal;
    };
    const Vector3 center(30.0f, 1.0f, 0.0f);
    // The first two normals equal the cross product of point 1 and point 2, each taken relative to
    // the centre: (0, 0, 1) x (1, 0, 0) = (0, 1, 0). The order of the points thus decides the side
    // the normal faces. Points on one line give a zero product, and the normal falls back to
    // straight up.
    const Case cases[] = {
        {"flat", center + Vector3(0.0f, 0.0f, 1.0f), center + Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
        {"facing the shooter", center + Vector3(0.0f, 0.0f, 1.0f), center + Vector3(0.0f, 1.0f, 0.0f), Vector3(-1.0f, 0.0f, 0.0f)},
        {"points on one line", center + Vector3(1.0f, 0.0f, 0.0f), center + Vector3(2.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FlitschenMiniGameInfo info;
        FlitschenRead(folder, "<Root><Section id=\"MiniGameInfo\">" + FlitschenTable(center, c.point1, c.point2) + "</Section></Root>",
                      info, "MiniGameInfo_pc");
        EXPECT_NEAR(info.GetTableNormal().x, c.normal.x, 1e-6f);
        EXPECT_NEAR(info.GetTableNormal().y, c.normal.y, 1e-6f);
        EXPECT_NEAR(info.GetTableNormal().z, c.normal.z, 1e-6f);
        // The distance is signed and measured along the normal: 1 for the flat table, -30 for the
        // one facing the shooter.
        EXPECT_NEAR(info.GetTablePlaneDistance(), c.normal.Dot(center), 1e-5f);
    }
    // A drag of the centre is taken by the next editor refresh, which marks the settings changed.
    FlitschenMiniGameInfo info;
    info.UpdateTablePlane();
    info.GetTargetCenter().SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    info.EditorRefresh();
    // With the centre at (0, 2, 0) only the normal's y counts, so a distance of 2 also shows that
    // the normal points straight up.
    EXPECT_FLOAT_EQ(info.GetTablePlaneDistance(), 2.0f);
    EXPECT_TRUE(info.IsChanged());
}

TEST(FlitschenMiniGameInfoTest, ChancesNotAddingUpToAHundredAreLoggedAndTheRestIsTheMiss)
{
    TemporaryFolder folder;
    CapturedLog log;
    FlitschenMiniGameInfo info;
    // The file leaves out the 0-point chance, which keeps its Hard default of 0, so the sum is 10
    // + 10 + 10 = 30.
    FlitschenRead(folder,
                  "<Root><Section id=\"MiniGameInfo\"><Int32 id=\"AI 1-Point Chance Hard\" val=\"10\"/>"
                  "<Int32 id=\"AI 2-Point Chance Hard\" val=\"10\"/><Int32 id=\"AI 3-Point Chance Hard\" val=\"10\"/>"
                  "</Section></Root>",
                  info, "MiniGameInfo_pc");
    EXPECT_EQ(info.chances[2][1], 10);
    const std::vector<std::string> messages = log.Messages();
    // Counted instead of merely searched for, so a message repeated by the second reading pass
    // would fail.
    EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                            [](const std::string& line) { return line.find("Hard chances add up to 30") != std::string::npos; }),
              1);
    // Medium is not in the file and its defaults add up to 100, so it must stay silent.
    EXPECT_FALSE(log.Contains("Medium chances"));
    // Rolls beyond the three stored chances want the 0-point area.
    EXPECT_EQ(FlitschenShooting::WantedArea(info, 2, 29.9f), 3);
    // The upper bound is exclusive: 29.9 still falls to the 3-point area, while exactly 30 is
    // already past the sum.
    EXPECT_EQ(FlitschenShooting::WantedArea(info, 2, 30.0f), 0);
    EXPECT_EQ(FlitschenShooting::WantedArea(info, 2, 99.0f), 0);
}
