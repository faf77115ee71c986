// The spaghetti settings: creation by name, the declared fields in order with their tips, the platform
// section's gesture force, and which edits set the grab-times-changed flag.
#include "minigames/action/spaghetti/SpaghettiMiniGameInfo.h"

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
// The declared names after the base settings (which end with the tie-breaker time), hints left out.
std::vector<std::string> SpaghettiOwnNames(const RecordingSerializer& recording)
{
    // The base settings are cut off by finding their last line. If that line is absent, nothing is
    // erased and the comparison with the expected names fails on the extra entries.
    std::vector<std::string> declared = recording.Declarations();
    // The marker holds the default value too, so a changed tie-breaker default also stops it from
    // being found.
    const auto baseEnd = std::find(declared.begin(), declared.end(), "F32 Tie Breaker Display Time=2.000000");
    if (baseEnd != declared.end())
        declared.erase(declared.begin(), baseEnd + 1);
    std::vector<std::string> names;
    // A search limited to position 0 tests for a prefix, so a field with "hint" further inside its
    // name is kept.
    for (const std::string& line : declared)
        if (line.rfind("hint", 0) != 0)
            names.push_back(line);
    return names;
}

// Takes the text through a real file, so a case runs the same XML reading as stored settings. The
// file name is the same at each call, so a case relies on its text replacing that of the case
// before.
void SpaghettiReadSettings(const TemporaryFolder& folder, const std::string& text, SpaghettiMiniGameInfo& info)
{
    folder.WriteFile("Settings.xml", text);
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
}
} // namespace

TEST(SpaghettiMiniGameInfoTest, IsCreatedByItsClassName)
{
    std::unique_ptr<MiniGameInfo> info(CreateMiniGameInfo("SpaghettiMiniGame"));
    // The cast gives null both for a name that created nothing and for an object of another class,
    // so one check covers both.
    ASSERT_NE(dynamic_cast<SpaghettiMiniGameInfo*>(info.get()), nullptr);
}

TEST(SpaghettiMiniGameInfoTest, DeclaresItsFieldsInOrderWithTheProgrammerGroupLast)
{
    SpaghettiMiniGameInfo info;
    RecordingSerializer recording;
    info.Serialize(recording);
    // The whole list is compared at once, so a moved, missing or added field fails, and so does a
    // changed default.
    const std::vector<std::string> expected = {
        "F32 Min. Signal Time=0.500000",
        "F32 Max. Signal Time=10.000000",
        "F32 AI Min. Reaction Time Easy=0.400000",
        "F32 AI Max. Reaction Time Easy=0.800000",
        "F32 AI Min. Reaction Time Medium=0.200000",
        "F32 AI Max. Reaction Time Medium=0.300000",
        "F32 AI Min. Reaction Time Hard=0.150000",
        "F32 AI Max. Reaction Time Hard=0.250000",
        "S32 AI Chance of Foul Easy=30",
        "S32 AI Chance of Foul Medium=10",
        "S32 AI Chance of Foul Hard=0",
        "F32 Tie Time=0.050000",
        "Begin Programmer Settings",
        "Vector3 Spaghetti Center=",
        "F32 Grab Time Male Animation v1=0.136000",
        "F32 Grab Time Male Animation v2=0.133000",
        "F32 Grab Time Female Animation v1=0.136000",
        "F32 Grab Time Female Animation v2=0.133000",
        "F32 Desired Grab Time=0.200000",
        "End",
    };
    EXPECT_EQ(SpaghettiOwnNames(recording), expected);
    // The tips were filtered out of the own names, so they are looked up in the full recording, by
    // presence and not by position.
    const std::vector<std::string> all = recording.Declarations();
    for (const char* tip : {"hint Tooltip=AIs chance of making a foul in percent in hard mode",
                            "hint Tooltip=Please do not change unless you know what you are doing!",
                            "hint Tooltip=Spaghetti Center"})
        EXPECT_NE(std::find(all.begin(), all.end(), tip), all.end()) << tip;

    // A fresh recorder keeps the platform section apart from the fields recorded above.
    RecordingSerializer platform;
    info.SerializePlatform(platform, "MiniGameInfo_wii");
    EXPECT_EQ(SpaghettiOwnNames(platform), std::vector<std::string>{"F32 Gesture Start Force=1.000000"});
}

TEST(SpaghettiMiniGameInfoTest, OnlyAnEditedGrabTimeSetsTheGrabTimesChangedFlag)
{
    TemporaryFolder folder;
    struct Case
    {
        const char* name;
        const char* fields;
        bool changed;
    };
    // The second case writes 0.136, the value the field already has, and expects no flag: a
    // changed value counts, not the mere presence of the field in the XML.
    for (const Case& c : {
             Case{"tie time only", "<Float id=\"Tie Time\" val=\"0.08\"/>", false},
             Case{"grab times as they are",
                  "<Section id=\"Programmer Settings\"><Float id=\"Grab Time Male Animation v1\" val=\"0.136\"/></Section>", false},
             Case{"male v2", "<Section id=\"Programmer Settings\"><Float id=\"Grab Time Male Animation v2\" val=\"0.2\"/></Section>", true},
             Case{"female v1",
                  "<Section id=\"Programmer Settings\"><Float id=\"Grab Time Female Animation v1\" val=\"0.3\"/></Section>", true},
         })
    {
        SCOPED_TRACE(c.name);
        SpaghettiMiniGameInfo info;
        EXPECT_TRUE(info.grabTimesChanged);
        // New settings start with the flag set, so it must be cleared before reading or the cases
        // that expect false could not pass.
        info.grabTimesChanged = false;
        SpaghettiReadSettings(folder, std::string("<Root><Section id=\"MiniGameInfo\">") + c.fields + "</Section></Root>", info);
        EXPECT_EQ(info.grabTimesChanged, c.changed);
    }
}

TEST(SpaghettiMiniGameInfoTest, TakesAnEditorDragOfTheSpaghettiCentreOnce)
{
    SpaghettiMiniGameInfo info;
    // Uses up any change pending from construction, so that the next report can only come from the
    // drag.
    info.TakeChanged();
    info.SetChanged(false);
    EXPECT_FALSE(info.TakeChanged());
    // The position is set on the centre object itself, not through the settings, which must still
    // notice it.
    info.GetSpaghettiCenter().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(info.TakeChanged());
    // Taking the change uses up only the one-time report; the lasting changed mark stays set.
    EXPECT_TRUE(info.IsChanged());
    EXPECT_FALSE(info.TakeChanged());
    EXPECT_EQ(info.GetSpaghettiPosition(), Vector3(1.0f, 2.0f, 3.0f));
}
