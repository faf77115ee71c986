/*
 * Checks that a minigame's settings object reads its fields from XML, offers the scenes of two
 * casts as choices, and writes hints when told to. Settings are read in two passes over one file:
 * the main section goes into the object, and the platform section goes through a proxy that the
 * object hands out. A small settings class registered with the factory stands in for a minigame's
 * own. The cast manager and the hint switch are shared by the process, so the tests that change
 * them put them back.
 */
#include "data/files/File.h"
#include "data/files/MemoryInputStream.h"
#include "data/files/MemoryOutputStream.h"
#include "data/serialization/BinXmlSerializerFromObject.h"
#include "data/serialization/BinXmlSerializerToObject.h"
#include "data/serialization/Cast.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/HintPassing.h"
#include "data/serialization/Serializer.h"
#include "data/serialization/SerializerHintCombobox.h"
#include "data/serialization/XmlSerializerToObject.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "minigames/framework/scenes/Scene.h"
#include "tests/data/files/TemporaryFolder.h"
#include "tests/data/serialization/RecordingSerializer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace
{
// A minigame's settings class with one field of its own and one per platform.
class SettingsTestMiniGameInfo final : public MiniGameInfo
{
public:
    // The factory finds this class for the minigame "SettingsTestMiniGame", the class name without
    // its "Info" ending. A minigame with no such class gets the plain MiniGameInfo.
    OBJECT_CLASS_NAME(SettingsTestMiniGameInfo)

    void Serialize(Serializer& serializer) override
    {
        // The base fields come first, and the own section follows inside the same "MiniGameInfo"
        // section, which is how the XML below nests it.
        MiniGameInfo::Serialize(serializer);
        serializer.BeginSection("Programmer Settings");
        serializer.Serialize("Rounds", rounds);
        serializer.EndSection();
    }
    // Reached through the platform proxy, not through Serialize. The section name is kept so that
    // the test can see which one the proxy passed on.
    void SerializePlatform(Serializer& serializer, const char* sectionName) override
    {
        platformSection = sectionName;
        serializer.Serialize("Cursor Speed", cursorSpeed);
    }

    // The defaults differ from the values in the file, 3 against 5 and 1.0 against 2.5, so a field
    // that was not read shows up.
    std::int32_t rounds = 3;
    float cursorSpeed = 1.0f;
    std::string platformSection;
};
FACTORY_REGISTER(MiniGameInfo, SettingsTestMiniGameInfo);

// Reads the settings sections of the file text into the active object and its "_pc" proxy.
void ReadSettings(const TemporaryFolder& folder, const std::string& text, MiniGameInfo& info)
{
    folder.WriteFile("Settings.xml", text);
    File file(String((folder / "Settings.xml").c_str()), 1);
    XmlSerializerToObject reader(file, 0);
    SerializeObject(reader, info);
    MiniGameInfo::PlatformProxy* proxy = info.GetPlatformProxy();
    // The name picks the section the proxy reads, so it has to be set before the proxy is
    // serialized. A file without that section, as in the first case below, leaves the platform
    // fields alone.
    proxy->SetName("MiniGameInfo_pc");
    SerializeObject(reader, *proxy);
}
} // namespace

TEST(MiniGameInfoTest, SettingsFilesFillTheBaseAndThePlatformFields)
{
    TemporaryFolder folder;
    // Only the main section: both times keep 2.0.
    std::unique_ptr<MiniGameInfo> plain(CreateMiniGameInfo("PlainTestMiniGame"));
    EXPECT_EQ(plain->GetClassName(), std::string("MiniGameInfo"));
    EXPECT_EQ(plain->GetName(), String("MiniGameInfo"));
    ReadSettings(folder,
                 "<Root><Section id=\"MiniGameInfo\"><Bool id=\"Skip Intro\" val=\"1\"/>"
                 "<String id=\"Editor Mode Scene\" val=\"abc\"/></Section></Root>",
                 *plain);
    EXPECT_TRUE(plain->GetSkipIntro());
    EXPECT_EQ(plain->GetEditorModeScene(), String("abc"));
    EXPECT_EQ(plain->GetFadeInTime(), 2.0f);
    EXPECT_EQ(plain->GetTieBreakerDisplayTime(), 2.0f);
    EXPECT_TRUE(plain->IsChanged());

    // A registered settings class reads its own fields, and its platform field from "MiniGameInfo_pc".
    std::unique_ptr<MiniGameInfo> created(CreateMiniGameInfo("SettingsTestMiniGame"));
    // The cast to a reference throws if the factory made the plain class, which ends the test at
    // once.
    auto& info = dynamic_cast<SettingsTestMiniGameInfo&>(*created);
    ReadSettings(folder,
                 "<Root><Section id=\"MiniGameInfo\"><Float id=\"Fade-In Time\" val=\"0.5\"/>"
                 "<Section id=\"Programmer Settings\"><Int32 id=\"Rounds\" val=\"5\"/></Section></Section>"
                 "<Section id=\"MiniGameInfo_pc\"><Float id=\"Cursor Speed\" val=\"2.5\"/></Section></Root>",
                 info);
    EXPECT_EQ(info.GetFadeInTime(), 0.5f);
    EXPECT_EQ(info.GetTieBreakerDisplayTime(), 2.0f);
    EXPECT_EQ(info.rounds, 5);
    EXPECT_EQ(info.cursorSpeed, 2.5f);
    EXPECT_EQ(info.platformSection, "MiniGameInfo_pc");

    // Reading only the platform section marks the owner changed as well.
    info.SetChanged(false);
    RecordingSerializer recording;
    info.GetPlatformProxy()->Serialize(recording);
    EXPECT_TRUE(info.IsChanged());
    // Asking twice gives the same proxy, so the name set on it in ReadSettings is still there
    // later.
    EXPECT_EQ(info.GetPlatformProxy(), info.GetPlatformProxy());
}

TEST(MiniGameInfoTest, TheEditorSceneChoiceListsTheGlobalScenesBeforeTheOwn)
{
    CastManager manager;
    // The local manager is installed before the casts are made and taken out again at the end, as
    // it dies with this test.
    CastManager::SetInstance(&manager);
    Cast global(String("GlobalScenes"), 1, Guid());
    Cast own(String("Scenes"), 1, Guid());
    Scene intro;
    intro.SetName("SCENE_INTRO");
    Scene aim;
    aim.SetName("AIM");
    global.CreateMember(&intro, 1);
    own.CreateMember(&aim, 1);

    MiniGameInfo info;
    info.SetSceneCasts(&global, &own);
    RecordingSerializer recording;
    info.Serialize(recording);
    // The choices are written in their shown order: key, then the member's Guid as its value.
    const auto& calls = recording.calls;
    // Entries are told apart by the prefix of their key, "Global:: " or "Local:: ", followed by
    // the scene's name.
    const auto globalEntry = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.find("Global:: SCENE_INTRO") != std::string::npos;
    });
    const auto localEntry = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
        return c.find("Local:: AIM") != std::string::npos;
    });
    ASSERT_NE(globalEntry, calls.end());
    ASSERT_NE(localEntry, calls.end());
    EXPECT_LT(globalEntry, localEntry);
    // The Guid is asked of the cast member, since it is not known beforehand. The search starts at
    // the key's entry, so the value has to come at or after it.
    const std::string aimGuid = own.GetMember(0)->GetGuid().ToString().GetCString();
    EXPECT_NE(std::find_if(localEntry, calls.end(), [&](const std::string& c) { return c.find(aimGuid) != std::string::npos; }),
              calls.end());
    // "Skip Intro" comes first; the other three follow the choice list in order.
    EXPECT_LT(std::find(calls.begin(), calls.end(), "Bool Skip Intro=0"), globalEntry);
    auto next = localEntry;
    for (const std::string name : {"String Editor Mode Scene=", "F32 Fade-In Time=",
                                   "F32 Tie Breaker Display Time="})
    {
        // A find from position 0 alone tests for a prefix, so the value after the equals sign does
        // not matter. Each search goes on from the last hit, which makes the order count; after
        // one miss the later names fail too.
        next = std::find_if(next, calls.end(), [&](const std::string& c) { return c.rfind(name, 0) == 0; });
        EXPECT_NE(next, calls.end()) << name;
    }
    // The scenes are locals declared after the casts and so die before them. Emptying the casts
    // first keeps them from holding scenes that are gone.
    global.RemoveAllMembers();
    own.RemoveAllMembers();
    CastManager::SetInstance(nullptr);
}

// The game builds the settings' tool tips and choice lists and drops them: a writer that would store
// hints gets none until hint passing is switched on.
TEST(MiniGameInfoTest, SettingsHandTheirHintsOnlyWhileHintPassingIsOn)
{
    // Writes default settings with the switch in the given position and tells whether the name
    // "Hint" is found in the result. The old position is put back before returning.
    const auto writesHints = [](bool passing) {
        const bool previous = SetHintPassing(passing);
        MiniGameInfo info;
        MemoryOutputStream stream;
        {
            // The writer asks for hints in both runs, so the switch alone makes the difference.
            // The inner block ends the writer before the stream is read.
            BinXmlSerializerFromObject writer(&stream, Serializer::FLAG_HINT_OUTPUT);
            SerializeObject(writer, info);
        }
        SetHintPassing(previous);
        MemoryInputStream input(stream.GetData(), stream.Tell());
        BinXmlSerializerToObject reader(input, 0, 0);
        // FindName needs somewhere to put the index; the answer used here is whether the name
        // exists at all.
        std::uint16_t index = 0;
        return reader.FindName("Hint", index);
    };
    EXPECT_FALSE(IsHintPassingOn());
    EXPECT_FALSE(writesHints(false));
    EXPECT_TRUE(writesHints(true));
}
