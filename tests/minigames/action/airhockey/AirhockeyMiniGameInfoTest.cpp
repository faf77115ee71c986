// The air-hockey settings: creation by name, the declared fields in order with their tips, the fields of
// each platform section, a file without platform section and the table bed's editor drag.
#include "minigames/action/airhockey/AirhockeyMiniGameInfo.h"

#include "data/files/File.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The declarations after the base settings, which end with the tie-breaker time.
std::vector<std::string> AirhockeyOwnDeclarations(const RecordingSerializer& recording)
{
    const std::vector<std::string> declared = recording.Declarations();
    const auto baseEnd = std::find(declared.begin(), declared.end(), "F32 Tie Breaker Display Time=2.000000");
    // The search needs the exact text, value included. If the base settings change, the whole list
    // comes back, and the failed comparison then shows what was declared instead.
    if (baseEnd == declared.end())
        return declared;
    return std::vector<std::string>(baseEnd + 1, declared.end());
}

// The names declared, without values and tips.
std::vector<std::string> AirhockeyNames(const RecordingSerializer& recording)
{
    std::vector<std::string> names;
    for (const std::string& line : recording.Declarations())
    {
        // Tips are recorded as lines of their own before the field they belong to.
        if (line.rfind("hint", 0) == 0)
            continue;
        // A line reads type, space, name, equals sign, value. In "F32 Puck Radius=1.000000" the
        // name starts at 4, after the first space, and ends before the equals sign, giving "Puck
        // Radius".
        const std::size_t start = line.find(' ') + 1;
        names.push_back(line.substr(start, line.find('=') - start));
    }
    return names;
}

// Reads the settings in two passes through one reader: first the base section into the info, then
// the platform section through the info's proxy. Each call overwrites the same Settings.xml in the
// folder.
void AirhockeyReadFile(const TemporaryFolder& folder, const std::string& text, AirhockeyMiniGameInfo& info, const char* section)
{
    folder.WriteFile("Settings.xml", text);
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
    MiniGameInfo::PlatformProxy* proxy = info.GetPlatformProxy();
    // The name picks the section that the proxy reads, so it has to be set before the proxy is
    // serialized.
    proxy->SetName(section);
    SerializeObject(reader, *proxy);
}
} // namespace

TEST(AirhockeyMiniGameInfoTest, IsCreatedByItsClassName)
{
    // The caller passes the game's name without "Info" and gets the settings class.
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("AirhockeyMiniGame"));
    ASSERT_NE(dynamic_cast<AirhockeyMiniGameInfo*>(info.get()), nullptr);
}

TEST(AirhockeyMiniGameInfoTest, DeclaresTheAiVelocitiesBeforeTheProgrammerGroupWithTheTable)
{
    AirhockeyMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    // The comparison covers order, tips, types and default values at once. Each tip stands
    // directly before its field or group, and the table's fields lie between Begin and End, so a
    // field moved out of the group fails here.
    const std::vector<std::string> expected = {
        "hint Tooltip=How fast is the AI moving its mallet in easy mode.", "F32 Maximum AI Mallet Velocity Easy=7.000000",
        "hint Tooltip=How fast is the AI moving its mallet in medium mode.", "F32 Maximum AI Mallet Velocity Medium=10.000000",
        "hint Tooltip=How fast is the AI moving its mallet in hard mode.", "F32 Maximum AI Mallet Velocity Hard=15.000000",
        "hint Tooltip=Please do not change unless you know what you are doing!", "Begin Programmer Settings",
        "hint Tooltip=Center of the table bed", "Vector3 Table Bed Center=",
        "hint Tooltip=Half the width of the field (the long side)", "F32 Half Field Width=20.000000",
        "hint Tooltip=Half the height of the field (the short side)", "F32 Half Field Height=15.000000",
        "hint Tooltip=Slab distance 1 for the rounded corners. Approximately half the diagonal of the field.",
        "F32 Half Field Diagonal 1=22.000000",
        "hint Tooltip=Slab distance 2 for the rounded corners. Approximately half the diagonal of the field.",
        "F32 Half Field Diagonal 2=22.000000",
        "hint Tooltip=Half the width of the goal", "F32 Half Goal Width=10.000000",
        "hint Tooltip=Radius of the mallet disc", "F32 Mallet Radius=1.000000",
        "hint Tooltip=Radius of the puck", "F32 Puck Radius=1.000000",
        "End",
    };
    EXPECT_EQ(AirhockeyOwnDeclarations(recording), expected);
}

TEST(AirhockeyMiniGameInfoTest, EachPlatformSectionDeclaresItsOwnExtras)
{
    // Declared for every section tested below, and ahead of that section's extras.
    const std::vector<std::string> always = {
        "Maximum Mallet Velocity",       "Maximum Puck Velocity",         "Mallet Acceleration Intercept",
        "Mallet Acceleration Slope",     "Mallet Deceleration Intercept", "Mallet Deceleration Slope",
        "Mallet Instant Velocity",       "Magnetism Radius",              "Magnetism Strength",
    };
    struct Case
    {
        const char* section;
        std::vector<std::string> extras;
    };
    // The pc and ps3 sections share one extra, and move has the one from wii plus its own.
    for (const Case& c : {Case{"MiniGameInfo_pc", {"Instant Braking"}}, Case{"MiniGameInfo_ps3", {"Instant Braking"}},
                          Case{"MiniGameInfo_wii", {"Mallet Push Factor"}},
                          Case{"MiniGameInfo_move", {"Mallet Push Factor", "Controller Sensitivity"}}})
    {
        SCOPED_TRACE(c.section);
        // A fresh object for each section, so that nothing carries over from the section before.
        AirhockeyMiniGameInfo info;
        RecordingSerializer recording;
        info.SerializePlatform(recording, c.section);
        std::vector<std::string> expected = always;
        expected.insert(expected.end(), c.extras.begin(), c.extras.end());
        EXPECT_EQ(AirhockeyNames(recording), expected);
    }
}

TEST(AirhockeyMiniGameInfoTest, ReadsThePlatformSectionAndKeepsDefaultsWithoutOne)
{
    TemporaryFolder folder;
    // Holds both Instant Braking and Mallet Push Factor, although no section tested here declares
    // both. The same text under pc sets braking and leaves the push factor at its default of 1;
    // under wii it sets the push factor to 3 and leaves braking false.
    const std::string platform = "<Float id=\"Maximum Mallet Velocity\" val=\"12\"/><Float id=\"Magnetism Strength\" val=\"40\"/>"
                                 "<Bool id=\"Instant Braking\" val=\"1\"/><Float id=\"Mallet Push Factor\" val=\"3\"/>";
    struct Case
    {
        const char* name;
        const char* section;
        std::string file;
        float maximum, magnetism, push;
        bool braking;
    };
    // Present in each of the three files, so the hard velocity reads 9 in place of the default 15
    // even where the platform section is absent.
    const std::string base = "<Section id=\"MiniGameInfo\"><Float id=\"Maximum AI Mallet Velocity Hard\" val=\"9\"/></Section>";
    // The last case asks for a section that its file lacks: 15, 50, 1 and false are the defaults,
    // left untouched.
    for (const Case& c : {
             Case{"pc", "MiniGameInfo_pc", "<Root>" + base + "<Section id=\"MiniGameInfo_pc\">" + platform + "</Section></Root>",
                  12.0f, 40.0f, 1.0f, true},
             Case{"wii", "MiniGameInfo_wii", "<Root>" + base + "<Section id=\"MiniGameInfo_wii\">" + platform + "</Section></Root>",
                  12.0f, 40.0f, 3.0f, false},
             Case{"no platform section", "MiniGameInfo_pc", "<Root>" + base + "</Root>", 15.0f, 50.0f, 1.0f, false},
         })
    {
        SCOPED_TRACE(c.name);
        AirhockeyMiniGameInfo info;
        AirhockeyReadFile(folder, c.file, info, c.section);
        // Index 2 is the hard mode, after easy and medium.
        EXPECT_EQ(info.aiMalletVelocity[2], 9.0f);
        EXPECT_EQ(info.maximumMalletVelocity, c.maximum);
        EXPECT_EQ(info.magnetismStrength, c.magnetism);
        EXPECT_EQ(info.malletPushFactor, c.push);
        EXPECT_EQ(info.instantBraking, c.braking);
        // None of the files names these three fields, so they keep their defaults in each case.
        EXPECT_EQ(info.maximumPuckVelocity, 20.0f);
        EXPECT_EQ(info.malletInstantVelocity, 5.0f);
        EXPECT_EQ(info.controllerSensitivity, Vector2(2.0f, 2.0f));
    }
}

TEST(AirhockeyMiniGameInfoTest, TakesAnEditorDragOfTheTableBedOnce)
{
    AirhockeyMiniGameInfo info;
    // Uses up whatever change the construction left pending, and the next line clears the separate
    // changed flag, so that the checks after the drag see the drag alone.
    info.TakeChanged();
    info.SetChanged(false);
    EXPECT_FALSE(info.TakeChanged());
    EXPECT_FALSE(info.IsChanged());
    // The move goes through the returned object and not through a setter of the settings, as an
    // editor drag would; the settings still have to notice it.
    info.GetTableBedCenter().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(info.TakeChanged());
    EXPECT_TRUE(info.IsChanged());
    // Taking the change consumes it, so one drag is reported once.
    EXPECT_FALSE(info.TakeChanged());
    EXPECT_EQ(info.GetTableBedPosition(), Vector3(1.0f, 2.0f, 3.0f));
}
