/*
 * Runs the intro of a show against fakes for its characters, world, camera, scene and asset
 * loader, and checks what it does to them and when it ends. The fakes write their calls as text
 * into lists, which the tests compare in order. The fixture installs them as the global instances
 * before a test builds an IntroScreen, because the constructor already uses them. A test first
 * fills the member lists, then builds the intro and moves it on with Update; the camera's flight
 * ends when the test calls End, and the skip button is a bool of the fixture.
 */
#include "audio/voice/VoiceApparatus.h"
#include "input/InputController.h"
#include "input/InputMapper.h"
#include "tests/support/CapturedLog.h"
#include "tests/ui/screens/ScreenFixture.h"
#include "ui/game/UiAssetLoader.h"
#include "ui/game/UiCamera.h"
#include "ui/game/UiCharacter.h"
#include "ui/game/UiGameWorld.h"
#include "ui/game/UiScene.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/IntroScreenInfo.h"
#include "ui/screens/ScreenWorld.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// A character that writes what is done to it into a shared diary: "Beau/Variation1: play idleStanding loop".
class FakeCharacter final : public UiCharacter
{
public:
    // The diary is held by reference and shared by all fakes of a test, so it must outlive each
    // character, including those the intro creates.
    FakeCharacter(const char* id, const char* variation, std::vector<std::string>& diary)
        : m_id(id), m_variation(variation), m_diary(diary)
    {
    }

    String GetCharacterId() const override { return String(m_id.c_str()); }
    String GetVariationName() const override { return String(m_variation.c_str()); }
    void LoadAnimations(const String& file) override { Write(Joined({"load ", file.GetCString()})); }
    void PlayAnimation(const String& name, bool loop, float startFraction) override
    {
        // A start fraction is a part of the animation's length: 0 is allowed, 1 is not. This is
        // checked on every play, whichever test runs.
        EXPECT_GE(startFraction, 0.0f);
        EXPECT_LT(startFraction, 1.0f);
        Write(Joined({"play ", name.GetCString(), loop ? " loop" : ""}));
    }
    void Update(float) override { ++updates; }
    void Draw() override { ++draws; }
    void SetTransform(const Vector3& position, const Quaternion& rotation) override
    {
        // The base class still gets the transform. The "turn" entry exists so that a test can
        // prove this method was not called when characters are placed.
        UiCharacter::SetTransform(position, rotation);
        Write("turn");
    }

    std::string Name() const { return m_variation.empty() ? m_id : Joined({m_id, "/", m_variation}); }

    int updates = 0;
    int draws = 0;

private:
    void Write(const std::string& entry) { m_diary.push_back(Joined({Name(), ": ", entry})); }

    std::string m_id;
    std::string m_variation;
    std::vector<std::string>& m_diary;
};

// The stage and audience record their calls; characters are created as fakes writing to the diary.
class FakeGameWorld final : public UiGameWorld
{
public:
    explicit FakeGameWorld(std::vector<std::string>& diary) : m_diary(diary) {}

    void SwitchStage(const String& stage, const String& side) override
    {
        calls.push_back(Joined({"switch ", stage.GetCString(), " ", side.GetCString()}));
    }
    void UpdateStage(float) override { ++stageUpdates; }
    void RenderStage(bool withAudience) override { calls.push_back(withAudience ? "render with audience" : "render"); }
    void PlayAudienceSound(const String& label, bool loop) override
    {
        calls.push_back(Joined({"sound ", label.GetCString(), loop ? " loop" : ""}));
    }
    void StartCheering(float probability, float excitement) override
    {
        // std::to_string writes six decimals of the stored float, so an excitement of 16.8f
        // appears as "16.799999" in the expected calls.
        calls.push_back(Joined({"cheer ", std::to_string(probability), " ", std::to_string(excitement)}));
    }
    void StopCheering() override { calls.push_back("stop cheering"); }
    void StopAudienceSounds(bool) override { calls.push_back("stop sounds"); }
    std::unique_ptr<UiCharacter> CreateCharacter(const String& id, const String& model, const String& variation) override
    {
        // The variation comes last, so a character created without one leaves an entry that ends
        // in a space. The expected lists contain that space.
        calls.push_back(Joined({"create ", model.GetCString(), " ", variation.GetCString()}));
        return std::make_unique<FakeCharacter>(id.GetCString(), variation.GetCString(), m_diary);
    }

    std::vector<std::string> calls;
    int stageUpdates = 0;

private:
    std::vector<std::string>& m_diary;
};

class FakeCamera final : public UiCamera
{
public:
    void SetControllerMode(std::int32_t mode) override { calls.push_back(Joined({"mode ", std::to_string(mode)})); }
    void PlayAnimation(const String& file, bool reversed) override
    {
        calls.push_back(Joined({"play ", file.GetCString(), reversed ? " reversed" : ""}));
    }
    void AddEndEvent(const EndEvent& event) override
    {
        // The event is kept and not called, so the flight lasts until the test calls End.
        calls.push_back("event");
        events.push_back(event);
    }
    void ClearEvents() override
    {
        calls.push_back("clear");
        events.clear();
    }
    // The flight has ended.
    void End()
    {
        // The events are swapped out before they are called: each runs once, and one that adds or
        // clears events cannot disturb the loop.
        std::vector<EndEvent> ended;
        ended.swap(events);
        for (EndEvent& event : ended)
            event();
    }

    std::vector<std::string> calls;
    std::vector<EndEvent> events;
};

class FakeScene final : public UiScene
{
public:
    void SetLightingSetup(const String& name) override { setups.push_back(name.GetCString()); }
    void NotifyMaterials() override { ++notified; }
    std::vector<std::string> setups;
    int notified = 0;
};

class FakeRequestList final : public UiAssetRequestList
{
public:
    FakeRequestList(std::vector<std::string>& requested, std::vector<std::string>* journal, int& released)
        : m_requested(requested), m_journal(journal), m_released(released)
    {
    }
    // Counts the lists given back, which lets a test see that the intro releases its request when
    // it is destroyed.
    ~FakeRequestList() override { ++m_released; }
    void AddModel(const String& path) override
    {
        m_requested.push_back(path.GetCString());
        if (m_journal != nullptr)
            m_journal->push_back(Joined({"request ", path.GetCString()}));
    }

private:
    std::vector<std::string>& m_requested;
    std::vector<std::string>* m_journal;
    int& m_released;
};

class FakeAssetLoader final : public UiAssetLoader
{
public:
    std::unique_ptr<UiAssetRequestList> CreateRequestList() override
    {
        // The list gets the journal pointer as it is now; setting the journal later would not
        // reach lists already created.
        return std::make_unique<FakeRequestList>(requested, journal, released);
    }
    std::vector<std::string> requested;
    // Where requests are also written, beside other calls.
    std::vector<std::string>* journal = nullptr;
    int released = 0;
};

class IntroWorld final : public ScreenWorld
{
public:
    UiCharacter* GetModerator() const override { return moderator; }
    UiCamera* GetGameCamera() const override { return camera; }
    // at() throws for a side other than 0 or 1, so a wrong index from the intro fails the test
    // instead of reading past the array.
    UiCharacter* GetSideCharacter(std::int32_t side) const override { return sideCharacters.at(side); }
    VoiceOverPlayer* GetVoicePlayer(std::int32_t) const override { return nullptr; }

    UiCharacter* moderator = nullptr;
    UiCamera* camera = nullptr;
    std::array<UiCharacter*, 2> sideCharacters{};
};

// The skip button, held or not.
class SkipMapper final : public InputMapper
{
public:
    explicit SkipMapper(const bool& pressed) : m_pressed(pressed) {}
    float GetValue(std::uint32_t id, std::int32_t, std::int32_t) override
    {
        // Ids other than the skip action report as unmapped, not as 0, so this mapper does not
        // answer for buttons it does not know.
        return id == IntroScreen::SKIP_ACTION ? (m_pressed ? 1.0f : 0.0f) : INPUT_VALUE_UNMAPPED;
    }

private:
    const bool& m_pressed;
};

// The outfit counts from 0 and matches the number in the variation name: Member("Beau", 1) is the
// same character as "Beau/Variation1".
PlayerListEntry Member(const char* character, std::int32_t outfit)
{
    PlayerListEntry entry;
    entry.characterId = String(character);
    entry.outfit = outfit;
    return entry;
}

// The framework of a show: the moderator, the camera, two side characters (the left one "Beau" in his
// second outfit, the right one "HippyGirl" in her first, named as the game names it), installed with the world, stage and scene.
class IntroScreenTest : public ScreenFixture
{
protected:
    IntroScreenTest()
    {
        m_intro.moderator = &m_moderator;
        m_intro.camera = &m_camera;
        m_intro.sideCharacters = {&m_left, &m_right};
        // Model requests go into the camera's own list of calls, so one comparison can show that
        // the camera file is requested before it is played.
        m_assets.journal = &m_camera.calls;
        ScreenWorld::SetInstance(&m_intro);
        UiGameWorld::SetInstance(&m_gameWorld);
        UiScene::SetInstance(&m_scene);
        UiAssetLoader::SetInstance(&m_assets);
        InputController::GetInstance()->RegisterInputMapper(kSkipMapper, new SkipMapper(m_skip));
    }

    ~IntroScreenTest() override
    {
        // Everything installed in the constructor is taken out in reverse order. The mapper refers
        // to m_skip and the instances are members of this fixture, so none may stay registered
        // once the fixture is gone.
        InputController::GetInstance()->UnregisterInputMapper(kSkipMapper);
        UiAssetLoader::SetInstance(nullptr);
        UiScene::SetInstance(nullptr);
        UiGameWorld::SetInstance(nullptr);
        ScreenWorld::SetInstance(nullptr);
    }

    static std::vector<std::string> Names(const std::vector<UiCharacter*>& characters)
    {
        std::vector<std::string> names;
        for (UiCharacter* character : characters)
            names.push_back(static_cast<FakeCharacter*>(character)->Name());
        return names;
    }

    // Updates in steps of dt until the intro ends; the seconds it took.
    static float RunToEnd(IntroScreen& intro, float dt, float limit)
    {
        // An intro that does not end returns the first sum at or above the limit. With steps of
        // 0.25, which a float holds exactly, 40 steps give exactly 10.0.
        float seconds = 0.0f;
        while (seconds < limit)
        {
            seconds += dt;
            if (intro.Update(dt))
                return seconds;
        }
        return seconds;
    }

    static constexpr const char* kSkipMapper = "introSkip";

    // Declared before the characters and the game world, which keep references to it: members are
    // destroyed in reverse order, so the diary goes after them.
    std::vector<std::string> m_diary;
    FakeCharacter m_moderator{"Marvik", "", m_diary};
    FakeCharacter m_left{"Beau", "Variation1", m_diary};
    FakeCharacter m_right{"HippyGirl", "Variation0", m_diary};
    FakeCamera m_camera;
    FakeGameWorld m_gameWorld{m_diary};
    FakeScene m_scene;
    FakeAssetLoader m_assets;
    IntroWorld m_intro;
    bool m_skip = false;
};

TEST_F(IntroScreenTest, BuildingTheSceneSetsUpStageModeratorCameraVoiceAndAudience)
{
    // Each side has one member who matches its side character in name and outfit, so no "create"
    // call may appear in the exact list below.
    m_games.lists[0] = {Member("Beau", 1)};
    m_games.lists[1] = {Member("HippyGirl", 0)};
    {
        IntroScreen intro;
        EXPECT_THAT(m_gameWorld.calls, ElementsAre("switch MainStage StageMinigame", "cheer 1.000000 16.799999",
                                               "sound clap_big_loop loop"));
        // The end event has to be added before the animation is played, and the file requested
        // before both.
        EXPECT_THAT(m_camera.calls, ElementsAre("mode 2", "request [CP]/Cameras/Game_Intro_Cam.gr2", "event", "mode 2",
                                                   "play [CP]/Cameras/Game_Intro_Cam.gr2"));
        EXPECT_THAT(m_assets.requested, ElementsAre("[CP]/Cameras/Game_Intro_Cam.gr2"));
        EXPECT_THAT(m_diary, Contains("Marvik: load [CHARP]/Animation/Moderator/General"));
        EXPECT_THAT(m_diary, Contains("Marvik: play ready loop"));
        EXPECT_EQ(m_scene.notified, 1);

        // The first update places both sides, the host and the light from the layout.
        intro.Update(0.1f);
        EXPECT_THAT(m_scene.setups, ElementsAre("LightingIntro"));
        EXPECT_EQ(m_left.GetPosition(), Vector3(-2.0f, 0.0f, 0.0f));
        EXPECT_EQ(m_right.GetPosition(), Vector3(2.0f, 0.0f, 0.0f));
        EXPECT_EQ(m_moderator.GetPosition(), Vector3(0.0f, 0.0f, -1.0f));
        // Placing moves the characters only; how they are turned is their animation's.
        EXPECT_THAT(m_diary, Not(Contains(::testing::EndsWith(": turn"))));
        EXPECT_EQ(m_left.updates, 1);
        EXPECT_EQ(m_moderator.updates, 1);
        EXPECT_EQ(m_gameWorld.stageUpdates, 1);
        intro.Update(0.1f);
        // Still one entry after the second update: the light is set once, not on every frame.
        EXPECT_EQ(m_scene.setups.size(), 1u);

        m_gameWorld.calls.clear();
        intro.Render();
        EXPECT_THAT(m_gameWorld.calls, ElementsAre("render with audience"));
        EXPECT_EQ(m_moderator.draws, 1);
        EXPECT_EQ(m_left.draws, 1);
        EXPECT_EQ(m_right.draws, 1);
        // Drops the render call, so that the list checked after the block holds just what the
        // destructor does.
        m_gameWorld.calls.clear();
    }
    EXPECT_THAT(m_camera.calls, Contains("clear"));
    // The end event reports back to the intro, so it must be gone from the camera once the intro
    // is destroyed.
    EXPECT_TRUE(m_camera.events.empty());
    EXPECT_EQ(m_assets.released, 1);
    EXPECT_THAT(m_gameWorld.calls, ElementsAre("stop cheering", "stop sounds"));
    EXPECT_EQ(m_casts->FindCast(String(IntroScreenInfo::DATA_SET)), nullptr);
}

TEST_F(IntroScreenTest, TheSideCharacterStandsInItsMembersSlotOnceOrAloneWithoutMembers)
{
    // A member who matches in name and outfit is played by the side character, standing in that
    // slot with "idleStanding". If none matches, the side character is added after the members
    // with "standWin". Of two equal members the first gets the side character and the second a new
    // one, so one "create" is expected.
    const struct
    {
        const char* name;
        std::vector<PlayerListEntry> members;
        std::vector<std::string> left;
        // Where the side character stands among them, and what it plays.
        std::size_t sideSlot;
        const char* sideAnimation;
        std::vector<std::string> created;
    } cases[] = {
        {"own character in the member's slot", {Member("StrongGuy", 0), Member("Beau", 1)},
         {"StrongGuy", "Beau/Variation1"}, 1, "idleStanding", {"create [CHARP]/StrongGuy/StrongGuy.gr2 "}},
        {"no members", {}, {"Beau/Variation1"}, 0, "standWin", {}},
        {"same character in another outfit", {Member("Beau", 2)}, {"Beau/Variation2", "Beau/Variation1"}, 1,
         "standWin", {"create [CHARP]/Beau/Beau.gr2 Variation2"}},
        {"two members like the side character", {Member("Beau", 1), Member("Beau", 1)},
         {"Beau/Variation1", "Beau/Variation1"}, 0, "idleStanding", {"create [CHARP]/Beau/Beau.gr2 Variation1"}},
    };
    for (const auto& row : cases)
    {
        m_games.lists[0] = row.members;
        // Clearing here also removes what the previous row's intro wrote when it was destroyed at
        // the end of the loop body.
        m_gameWorld.calls.clear();
        m_diary.clear();
        IntroScreen intro;
        const std::vector<UiCharacter*> left = intro.GetCharacters(0);
        EXPECT_EQ(Names(left), row.left) << row.name;
        ASSERT_LT(row.sideSlot, left.size()) << row.name;
        // Compared by address, since in the last row both characters have the same name and just
        // one of them is m_left.
        EXPECT_EQ(left[row.sideSlot], &m_left) << row.name;
        std::vector<std::string> created;
        for (const std::string& call : m_gameWorld.calls)
            if (call.starts_with("create "))
                created.push_back(call);
        EXPECT_EQ(created, row.created) << row.name;
        std::vector<std::string> played;
        for (const std::string& entry : m_diary)
            if (entry.starts_with("Beau/Variation1: play"))
                played.push_back(entry);
        const std::string expected = Joined({"Beau/Variation1: play ", row.sideAnimation, " loop"});
        EXPECT_THAT(played, Contains(expected)) << row.name;
        // Contains alone would accept an extra "standWin", so its number is checked too: once for
        // a side character outside the members' slots, otherwise not at all.
        EXPECT_EQ(std::count(played.begin(), played.end(), "Beau/Variation1: play standWin loop"),
                  std::string(row.sideAnimation) == "standWin" ? 1 : 0)
            << row.name;
    }
}

// The game creates a player's character in the first outfit as "Variation0", the menus without a variation
// name: either stands in the slot of a member in outfit 0, and in no other outfit's.
TEST_F(IntroScreenTest, TheSideCharacterInItsFirstOutfitStandsInTheSlotOfAMemberInOutfitZero)
{
    const struct
    {
        const char* variation;
        std::int32_t outfit;
        bool used;
    } cases[] = {{"Variation0", 0, true}, {"", 0, true}, {"Variation0", 1, false}, {"", 1, false}};
    for (const auto& row : cases)
    {
        // Declared before the intro, so it is destroyed after it and the pointer in m_intro stays
        // valid as long as the intro lives.
        FakeCharacter own{"HippyGirl", row.variation, m_diary};
        m_intro.sideCharacters[1] = &own;
        m_games.lists[1] = {Member("HippyGirl", row.outfit)};
        m_gameWorld.calls.clear();
        IntroScreen intro;
        const std::vector<UiCharacter*> right = intro.GetCharacters(1);
        // When the side character is not used for the member, a new character takes the first slot
        // and the side character stands second: two instead of one.
        ASSERT_EQ(right.size(), row.used ? 1u : 2u) << row.variation << " " << row.outfit;
        EXPECT_EQ(right[0] == &own, row.used) << row.variation << " " << row.outfit;
        EXPECT_EQ(std::count_if(m_gameWorld.calls.begin(), m_gameWorld.calls.end(),
                                [](const std::string& call) { return call.starts_with("create "); }),
                  row.used ? 0 : 1)
            << row.variation << " " << row.outfit;
    }
    // The last "own" is gone after the loop, so the pointer is set back to a character that lives
    // as long as the fixture.
    m_intro.sideCharacters[1] = &m_right;
}

TEST_F(IntroScreenTest, TheIntroEndsTwoSecondsAfterTheCameraAndTheAnnouncementOrAfterTheSkip)
{
    // Without a voice-over table the announcement is the placeholder's pause (from the frame that takes it
    // from the queue), then the callback queued after it.
    constexpr float dt = 0.25f;
    {
        IntroScreen intro;
        // The announcement is long done, but without the camera's end the full 10 s pass and the
        // intro does not finish.
        EXPECT_EQ(RunToEnd(intro, dt, 10.0f), 10.0f);
        EXPECT_TRUE(intro.IsVoiceDone());
        EXPECT_FALSE(intro.IsCameraDone());
        m_camera.End();
        // The frame that sees both starts the count-down; the intro ends in the frame it passes 0.
        EXPECT_FLOAT_EQ(RunToEnd(intro, dt, 10.0f), IntroScreen::END_DELAY + dt);
    }
    {
        IntroScreen intro;
        m_camera.End();
        EXPECT_TRUE(intro.IsCameraDone());
        EXPECT_FALSE(intro.IsVoiceDone());
        // The camera is done before the first frame, so the announcement decides: its pause and
        // tail run first, then the end delay, with one frame on top.
        EXPECT_FLOAT_EQ(RunToEnd(intro, dt, 10.0f),
                        dt + VoiceApparatus::PLACEHOLDER_SECONDS + IntroScreen::VOICE_TAIL + IntroScreen::END_DELAY);
    }
    {
        IntroScreen intro;
        intro.Update(0.5f);
        m_skip = true;
        // Leaves out the calls from building the intro, so the check below sees what the skip
        // itself stops.
        m_gameWorld.calls.clear();
        EXPECT_FALSE(intro.Update(0.5f));
        EXPECT_TRUE(intro.IsCameraDone());
        EXPECT_TRUE(intro.IsVoiceDone());
        EXPECT_THAT(m_gameWorld.calls, ElementsAre("stop cheering", "stop sounds"));
        m_skip = false;
        // The button is released and the count-down goes on without it. With the 0.5 s of the
        // skip's own frame, 2.0 s have passed after the next two updates and the intro still runs;
        // another 0.25 s ends it.
        EXPECT_FALSE(intro.Update(1.0f));
        EXPECT_FALSE(intro.Update(0.5f));
        EXPECT_TRUE(intro.Update(0.25f));
    }
}

TEST_F(IntroScreenTest, AFifthCharacterOfASideStandsAtTheSidesLastPosition)
{
    // None of the four members is "HippyGirl", so the side character is added behind them as the
    // fifth. The "Beau" here is a new character, because m_left belongs to the other side.
    m_games.lists[1] = {Member("Beau", 0), Member("StrongGuy", 0), Member("SchoolTeacher", 0), Member("HipGuy", 0)};
    CapturedLog log;
    IntroScreen intro;
    // The characters get their positions in the first update, not when the intro is built.
    intro.Update(0.1f);
    const std::vector<UiCharacter*> right = intro.GetCharacters(1);
    ASSERT_EQ(right.size(), 5u);
    EXPECT_EQ(right[4], &m_right);
    // Index 4 has no position of its own and takes that of index 3, the last one, so the two
    // characters share a place.
    EXPECT_EQ(right[4]->GetPosition(), Vector3(4.4f, 0.0f, 1.2f));
    EXPECT_EQ(right[3]->GetPosition(), Vector3(4.4f, 0.0f, 1.2f));
    EXPECT_TRUE(log.Contains("IntroScreen: side 1 has 5 characters but 4 positions; the others stand at the last one"));
}
} // namespace
