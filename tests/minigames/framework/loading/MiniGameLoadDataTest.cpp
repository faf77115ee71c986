// The minigame's data sets and settings objects as the manager's loader leaves them.
#include "audio/voice/VoiceApparatus.h"
#include "data/serialization/CastManager.h"
#include "data/serialization/Serializer.h"
#include "minigames/framework/MiniGameInfo.h"
#include "minigames/framework/MiniGameRegistries.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "tools/sampledata/MiniGameData.h"

#include <gtest/gtest.h>

namespace
{
// A settings class with a platform field that records the section it was read from.
class LoadTestMiniGameInfo final : public MiniGameInfo
{
public:
    OBJECT_CLASS_NAME(LoadTestMiniGameInfo)

    void SerializePlatform(Serializer& serializer, const char* sectionName) override
    {
        // Keeps the name of the section being read, so the test can tell which platform's section
        // reached this object.
        section = sectionName;
        serializer.Serialize("Cursor Speed", cursorSpeed);
    }

    float cursorSpeed = 1.0f;
    std::string section;
};
FACTORY_REGISTER(MiniGameInfo, LoadTestMiniGameInfo);

class MiniGameLoadDataTest : public MiniGameFixture
{
protected:
    MiniGameLoadDataTest()
    {
        // Fade-in 1.25, tie-breaker time 3.5 and cursor speed 2.5 are the values the first test
        // looks for; 2.5 differs from the field's default of 1.0, so a value left unread shows.
        m_folder.WriteFile("LoadTestMiniGame/LoadTestMiniGame.xml",
                           SettingsCastXml("MiniGame/Settings", 1.25f, 3.5f,
                                           "<Float id=\"Cursor Speed\" val=\"2.5\"/>"));
        m_folder.WriteFile("LoadTestMiniGame/Scenes.xml", SceneCastXml("MiniGame/Scenes", {SampleGlobalScenes().front()}));
    }

    String Folder() const { return String((m_folder / "LoadTestMiniGame").c_str()); }

    TemporaryFolder m_folder;
};
} // namespace

TEST_F(MiniGameLoadDataTest, ThePcSettingsReachTheActiveObjectAndTheDefaultSceneOutlivesItsCast)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    // Platform 1 is the PC here: the test expects the section "MiniGameInfo_pc" and the first of
    // the four settings objects.
    MiniGame::LoadDataRequest* request = new MiniGame::LoadDataRequest{"LoadTestMiniGame", Folder(), 1};
    // The checks follow with no frame or wait between, so the load has to be complete when this
    // call returns.
    game->LoadDataAsync(request);

    EXPECT_EQ(game->GetRootCast()->GetName(), String("MiniGame"));
    EXPECT_EQ(game->GetGameObjectsCast()->GetPath(), String("MiniGame/GameObjects"));
    EXPECT_EQ(game->GetGameObjectsCast()->GetFileName(), String::Format("%s/GameObjects.xml", Folder().GetCString()));
    // The folder holds no GameObjects.xml, yet the cast must exist, with its path and file name
    // set and no members.
    EXPECT_EQ(game->GetGameObjectsCast()->GetMemberCount(), 0);
    EXPECT_EQ(game->GetSettingsCast()->GetFileName(), String::Format("%s/LoadTestMiniGame.xml", Folder().GetCString()));
    // The shared shots after the default scene; the minigame's own shot.
    EXPECT_EQ(game->GetGlobalScenesCast()->GetMember(0)->GetObject(), game->GetDefaultScene());
    EXPECT_EQ(game->GetGlobalScenesCast()->GetMemberCount(), 7);
    EXPECT_EQ(game->GetScenesCast()->GetMemberCount(), 1);

    // Fatal on a mismatch, because the loop below indexes entries 1 to 3.
    ASSERT_EQ(game->GetInfos().size(), 4u);
    // MakeGame had set the fixture's plain MiniGameInfo; if the load left that one active, this
    // cast would give null.
    auto* active = dynamic_cast<LoadTestMiniGameInfo*>(game->GetInfo());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active, game->GetInfos().front().get());
    EXPECT_EQ(active->GetFadeInTime(), 1.25f);
    EXPECT_EQ(active->GetTieBreakerDisplayTime(), 3.5f);
    EXPECT_EQ(active->section, "MiniGameInfo_pc");
    EXPECT_EQ(active->cursorSpeed, 2.5f);
    // The other platforms' objects read nothing of the file.
    for (std::size_t index = 1; index < 4; ++index)
        EXPECT_EQ(static_cast<LoadTestMiniGameInfo*>(game->GetInfos()[index].get())->cursorSpeed, 1.0f);
    const char* members[] = {"MiniGameInfo", "MiniGameInfo_pc", "MiniGameInfo_ps3", "MiniGameInfo_wii",
                             "MiniGameInfo_move"};
    // One shared object comes first, then one for each of the four platforms.
    ASSERT_EQ(game->GetSettingsCast()->GetMemberCount(), 5);
    for (std::int32_t index = 0; index < 5; ++index)
        EXPECT_EQ(game->GetSettingsCast()->GetMember(index)->GetObject()->GetName(), String(members[index]));

    // The scene's cast goes, the default scene stays the minigame's (the minigame removes its root cast
    // itself, when it goes).
    m_casts.RemoveCast(game->GetGlobalScenesCast());
    // The removed cast held this scene as member 0, so the name can be read only if the minigame
    // keeps the scene alive itself.
    EXPECT_EQ(game->GetDefaultScene()->GetName(), String("DEFAULT"));
}

TEST_F(MiniGameLoadDataTest, APlatformOutsideOneToFourIsRefused)
{
    // 0 and 5 lie just outside the range at either end; -1 covers negative numbers.
    for (const std::int32_t platform : {0, 5, -1})
    {
        // Built without MakeGame, which would set an info object and defeat the null check below.
        ScriptedMiniGame game("ScriptedMiniGame", 2.0f, 3, 1);
        // Without this, the message logged for the previous platform would satisfy the check for
        // the next one.
        m_log.Clear();
        EXPECT_FALSE(game.LoadData("LoadTestMiniGame", Folder(), platform));
        EXPECT_EQ(game.GetInfo(), nullptr);
        EXPECT_EQ(game.GetRootCast(), nullptr);
        EXPECT_TRUE(m_log.Contains("is not one of 1 to 4")) << platform;
    }
}
