/*
 * Plays through the choice of characters and outfits as a player would, by firing the movie's
 * callbacks and clicking points on the stage. Each test adds members on the name screen first,
 * then opens the character screen, lets frames pass and confirms or goes back. Results are read
 * from several places: the movie's variables, the stage, the stored profile, the player lists
 * handed to the game and the recorded calls and sounds. Confirming a member takes effect in two
 * steps, at once for the stored choice and sounds, and after a delay for the next member, screen
 * or start, which is why most tests wait after it.
 */
#include "tests/support/PollUntil.h"
#include "tests/ui/menu/LoadedMenuFixture.h"
#include "ui/flash/FlashFile.h"
#include "ui/game/UiCharacter.h"
#include "ui/menu/CharacterSelectionScreen.h"
#include "ui/menu/MinigameSelectionScreen.h"
#include "ui/menu/NameSelectionScreen.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace
{
using Outfit = CharacterSelectionScreen::OutfitState;
constexpr const char* VOICE_OVERS = "[CP]/MiniGames/Common/VoiceOvers/";

class CharacterSelectionScreenTest : public LoadedMenuFixture
{
protected:
    // Screen coordinates: x = (0.25 wx + 1) 640, y = (1.5 - 0.25 wy) 360.
    CharacterSelectionScreenTest()
    {
        // The last row is 0, 0, 0, 1, so there is no perspective and depth does not shift a point
        // on the screen. One world unit is 0.25 * 640 = 160 pixels across and 0.25 * 360 = 90
        // pixels up; PointAt repeats this arithmetic and must change along with the matrix.
        m_camera.projection = Matrix4(0.25f, 0.0f, 0.0f, 0.0f, 0.0f, 0.25f, 0.0f, -0.5f, 0.0f, 0.0f, 0.1f, 0.0f, 0.0f,
                                      0.0f, 0.0f, 1.0f);
    }

    void AddMember(std::int32_t team, const char* name)
    {
        // The character screen takes its teams from the names entered here, so members have to be
        // added before it is opened. Teams count from 0.
        static_cast<NameSelectionScreen&>(Screen(MenuScreenId::Name)).AddTeamMember(team, Text(name), 1, 0);
    }

    CharacterSelectionScreen& Characters() const
    {
        return static_cast<CharacterSelectionScreen&>(Screen(MenuScreenId::Character));
    }

    // Opens the screen as the name screen does after its last name; the camera flight ends at once.
    CharacterSelectionScreen& OpenCharacters(std::int32_t mode)
    {
        // The last argument is true for show and practice and false for a team game. Practice
        // against a human needs false as well, so its test calls Open itself.
        Open(MenuScreenId::Character, mode, mode != MainMenuScreen::MODE_TEAM);
        m_camera.Arrive();
        return Characters();
    }

    // The team must exist and hold more than index members, and the screen must have been opened
    // for the choices to mean anything.
    TeamMember& Member(std::int32_t team, std::size_t index) const { return *(*Characters().GetTeam(team))[index]; }

    // Runs frames of dt until the time has passed.
    void Wait(float seconds, float dt = 0.1f)
    {
        // The margin of 0.001 absorbs the rounding of the summed steps: Wait(3.1f) runs 31 frames
        // of 0.1, where a sum just short of 3.1 would otherwise add one more. A time that is no
        // multiple of dt is rounded up to whole frames.
        for (float passed = 0.0f; passed < seconds - 0.001f; passed += dt)
            m_menu.Update(dt);
    }
    void FinishOutfit()
    {
        // Zero-length frames move the outfit change on without advancing any delay or timed
        // statistic. The limit of six lets a change that never ends show up as a failed
        // expectation instead of a hang.
        for (std::int32_t frame = 0; frame < 6 && Characters().GetOutfitState() != Outfit::OUTFIT_IDLE; ++frame)
            m_menu.Update(0.0f);
    }

    // A point on the character of the slot where the pointer picks it (neighbours overlap).
    std::pair<float, float> PointAt(std::int32_t slot)
    {
        const Vector3 feet = m_menu.GetStage().GetCharacter(slot)->GetPosition();
        // Aims 3.5 units above the feet. With feet at height 0, which is y = 540 on the screen,
        // the point is at (1.5 - 0.875) * 360 = 225.
        const float y = (1.5f - 0.25f * (feet.y + 3.5f)) * 360.0f;
        // Tries the middle of the character first, then 0.9 units, or 144 pixels, to either side,
        // until the stage picks this slot and not a neighbour in front of it.
        for (const float offset : {0.0f, 0.9f, -0.9f})
        {
            const float x = (0.25f * (feet.x + offset) + 1.0f) * 640.0f;
            if (m_menu.GetStage().PickCharacter(x, y) == slot)
                return {x, y};
        }
        // No candidate picked the slot. The middle is returned all the same, and the assertion in
        // Click reports it.
        return {(0.25f * feet.x + 1.0f) * 640.0f, y};
    }
    void Click(std::int32_t slot)
    {
        const auto [x, y] = PointAt(slot);
        // A failed assertion leaves only this helper, not the calling test, but it does keep the
        // click from landing on another character.
        ASSERT_EQ(m_menu.GetStage().PickCharacter(x, y), slot);
        m_menu.ClickCharacter(x, y);
    }

    std::int32_t QueuedCount(const std::string& prefix) const
    {
        // Compares only the start of the path, so differently numbered variants of the same line
        // are counted together.
        return static_cast<std::int32_t>(std::count_if(m_playQueue.begin(), m_playQueue.end(), [&](const MenuVoiceOver& v) {
            return std::string(v.path.GetCString()).starts_with(prefix);
        }));
    }

    bool Played(const char* sound) const { return m_log.Contains(UiTestElements::SilentSounds::PlayedLine(sound)); }
};
} // namespace

TEST_F(CharacterSelectionScreenTest, AShowDressesEveryMemberAndStartsOnlyAfterTheDelayAndTheVoiceOvers)
{
    AddMember(0, "Anna");
    AddMember(0, "Bernd");
    ProfileSaveDataFake::Profile& profile = m_save.profiles[0];
    // The first index is 0 for the show and 1 for a team game; the others are the team and the
    // member within it. Slot 2 is the StrongGuy.
    profile.characters[0][0][0] = 2;
    profile.outfits[0][0][0] = 1;
    // The host is locked: a stored host shows, and plays, on slot 1.
    profile.characters[0][0][1] = MenuStage::TAMO_SLOT;
    // Fetched before the screen opens, because the outfit change puts another character into slot
    // 2. It serves only for the visibility check while the new one is being built.
    UiCharacter* worn = m_menu.GetStage().GetCharacter(2);

    CharacterSelectionScreen& screen = OpenCharacters(MainMenuScreen::MODE_SHOW);
    EXPECT_EQ(Variable(screen, "showMode"), "true");
    EXPECT_EQ(Variable(screen, "isTeamMode"), "false");
    EXPECT_EQ(Variable(screen, "playerName"), "\"Anna\"");
    EXPECT_EQ(Variable(screen, "activeOutfit"), "1");
    EXPECT_EQ(m_menu.GetStage().GetHighlightedSlot(), 2);
    EXPECT_TRUE(m_calls.Contains("camera play [CP]/Cameras/Intro_Cam_char_sel_01.gr2"));

    // The stored outfit is not the one worn: a new character is built while the old one is hidden.
    EXPECT_EQ(screen.GetOutfitState(), Outfit::OUTFIT_LOADING);
    EXPECT_FALSE(worn->IsVisible());
    // Input stays off and the screen is not ready for as long as the outfit is loading; both come
    // back once the new character is in place.
    EXPECT_FALSE(FlashFile::IsInputEnabled());
    EXPECT_FALSE(screen.IsReady());
    EXPECT_TRUE(m_calls.Contains("create StrongGuy [CHARP]/StrongGuy/StrongGuy.gr2 'Variation1'"));
    FinishOutfit();
    UiCharacter* dressed = m_menu.GetStage().GetCharacter(2);
    ASSERT_NE(dressed, nullptr);
    EXPECT_EQ(dressed->GetVariationName(), "Variation1");
    EXPECT_TRUE(dressed->IsVisible());
    EXPECT_EQ(m_menu.GetStage().GetVariation(2), 1);
    EXPECT_TRUE(FlashFile::IsInputEnabled());
    EXPECT_TRUE(screen.IsReady());
    EXPECT_EQ(Variable(screen, "outfits[1]"), "true");

    // The only time that passes before the first confirmation, as the frames of FinishOutfit have
    // no length. The statistic must therefore be exactly these 2 seconds.
    m_menu.Update(2.0f);
    Fire(screen, "triggerCharacterConfirm");
    EXPECT_TRUE(m_calls.Contains("StrongGuy force selectIdle_to_selected"));
    EXPECT_TRUE(Played("sfx_confirm"));
    EXPECT_FALSE(m_menu.IsInteractive());
    EXPECT_FLOAT_EQ(profile.statistics[CharacterSelectionScreen::TIME_STATISTIC], 2.0f);
    EXPECT_EQ(profile.characters[0][0][0], 2);
    EXPECT_EQ(profile.outfits[0][0][0], 1);

    // Brackets the delay: after 3.1 seconds Anna is still the current player, after 3.3 it is
    // Bernd's turn.
    Wait(3.1f);
    EXPECT_EQ(Variable(screen, "playerName"), "\"Anna\"");
    Wait(0.2f);
    EXPECT_TRUE(m_menu.IsInteractive());
    EXPECT_EQ(Variable(screen, "playerName"), "\"Bernd\"");
    EXPECT_EQ(m_menu.GetStage().GetHighlightedSlot(), 1);
    EXPECT_EQ(Member(0, 1).slot, 1);

    // Makes sure that cancelling is allowed up to here, so that the check below shows the last
    // confirmation taking it away.
    ASSERT_TRUE(GameStateStack::IsControllerPopupCancelAllowed());
    Fire(screen, "triggerCharacterConfirm");
    EXPECT_TRUE(Played("sfx_startgame"));
    EXPECT_FALSE(GameStateStack::IsControllerPopupCancelAllowed());
    EXPECT_TRUE(m_menu.IsWaitingForVoiceOver());
    EXPECT_TRUE(m_calls.Contains("save request"));
    // The confirmation replaces the stored host, which is locked, with the slot that was really
    // played.
    EXPECT_EQ(profile.characters[0][0][1], 1);
    Wait(3.1f);
    // The same delay runs after the last member. NO_START must differ from 0, since 0 is a real
    // request here.
    EXPECT_EQ(m_menu.GetStartRequest(), MenuHost::NO_START);
    Wait(0.2f);
    EXPECT_EQ(m_menu.GetStartRequest(), 0);
    // The game state starts it once the voice-overs have been spoken.
    EXPECT_TRUE(m_menu.IsWaitingForVoiceOver());
    ASSERT_EQ(m_games.lists[0].size(), 2u);
    EXPECT_EQ(m_games.lists[0][0].characterId, "StrongGuy");
    EXPECT_EQ(m_games.lists[0][0].outfit, 1);
    EXPECT_EQ(m_games.lists[0][1].characterId, "SchoolTeacher");
    // Only the first confirmation of the visit was timed.
    EXPECT_FLOAT_EQ(profile.statistics[CharacterSelectionScreen::TIME_STATISTIC], 2.0f);
    // Runs frames until four voice-overs have been queued in all, and only then counts them by
    // kind.
    PlayVoiceOvers(4);
    EXPECT_EQ(QueuedCount(std::string(VOICE_OVERS) + "GEN_PLAYERWHO_"), 1);
    EXPECT_EQ(QueuedCount(std::string(VOICE_OVERS) + "GEN_CHARCHOS_"), 2);
}

TEST_F(CharacterSelectionScreenTest, PlayingTheHostRenamesThePlayerAndTheTeamUntilBackUndoesIt)
{
    m_save.tamoUnlocked = true;
    // The fixture loaded the stage before the unlock flag was set, so the stage has to be told to
    // read it again.
    m_menu.GetStage().RefreshTamo();
    AddMember(0, "Anna");
    AddMember(0, "Bernd");
    AddMember(1, "Carla");
    CharacterSelectionScreen& screen = OpenCharacters(MainMenuScreen::MODE_TEAM);
    EXPECT_EQ(Variable(screen, "isTeamMode"), "true");
    EXPECT_EQ(Variable(screen, "teamName1"), "\"Anna\"");
    EXPECT_EQ(Variable(screen, "teamName2"), "\"Carla\"");
    EXPECT_EQ(Variable(screen, "activeTeam"), "0");
    ASSERT_EQ(m_menu.GetStage().GetHighlightedSlot(), MenuStage::TAMO_SLOT);

    // The host asks for confirmation in a popup, which keeps the pointer off the stage.
    Fire(screen, "triggerCharacterConfirm");
    EXPECT_THAT(screen.GetQueuedMethods(), ::testing::Contains(String("openPopup")));
    // The popup's opening is queued as a movie method, and its sound comes with the next update.
    m_menu.Update(0.0f);
    EXPECT_TRUE(Played("sfx_popupopen"));
    const auto [x, y] = PointAt(4);
    m_menu.ClickCharacter(x, y);
    EXPECT_EQ(m_menu.GetStage().GetHighlightedSlot(), MenuStage::TAMO_SLOT);

    // Once Anna plays the host, nobody else may: the members who stood on the host's slot, in both
    // teams, move to slot 1. Her team is named after its first member, so its name changes too.
    Fire(screen, "confirmTamo");
    EXPECT_EQ(Member(0, 0).name, Text("Orvand"));
    EXPECT_EQ(*screen.GetTeamName(0), Text("Orvand"));
    EXPECT_EQ(Variable(screen, "teamName1"), "\"Orvand\"");
    EXPECT_EQ(Member(0, 1).slot, 1);
    EXPECT_EQ(Member(1, 0).slot, 1);
    EXPECT_EQ(Variable(screen, "team1[0]"), "0");
    // After the delay it is Bernd's turn, and he can neither select the host on the stage nor
    // reach him by the hotspot.
    Wait(3.3f);
    EXPECT_FALSE(m_menu.GetStage().IsTamoSelectable());
    EXPECT_FALSE(screen.GetHotspot(1).enabled);
    EXPECT_EQ(Variable(screen, "playerName"), "\"Bernd\"");

    // Back to the host's member: the player's own name comes back and the host can be chosen again.
    Fire(screen, "closePopup");
    // Back closes an open popup before it does anything else, so the popup is closed first; this
    // one then steps from Bernd to Anna.
    Fire(screen, "triggerBack");
    EXPECT_EQ(Member(0, 0).name, Text("Anna"));
    EXPECT_EQ(*screen.GetTeamName(0), Text("Anna"));
    EXPECT_EQ(Variable(screen, "teamName1"), "\"Anna\"");
    EXPECT_EQ(Variable(screen, "team1[0]"), "-1");
    // Giving up the host also undoes the move of the others: both go from slot 1 back to the
    // host's slot.
    EXPECT_EQ(Member(0, 1).slot, MenuStage::TAMO_SLOT);
    EXPECT_EQ(Member(1, 0).slot, MenuStage::TAMO_SLOT);
    EXPECT_TRUE(m_menu.GetStage().IsTamoSelectable());
    EXPECT_THAT(screen.GetQueuedMethods(), ::testing::Contains(String("enableTamo")));
    EXPECT_EQ(screen.GetCurrentMember(), 0);
}

TEST_F(CharacterSelectionScreenTest, MembersMayShareACharacterAndOutfitAndThePointerLightsTheOthers)
{
    AddMember(0, "Anna");
    AddMember(1, "Carla");
    CharacterSelectionScreen& screen = OpenCharacters(MainMenuScreen::MODE_TEAM);
    FinishOutfit();
    // Drops the sounds of opening the screen, so that the checks below see only those caused by
    // the click.
    m_log.Clear();

    // Found before the click and kept, because the same point is used later to hover over the
    // character once it is selected.
    const auto [x, y] = PointAt(5);
    Click(5);
    EXPECT_TRUE(Played("sfx_presscharacter"));
    EXPECT_EQ(m_menu.GetStage().GetHighlightedSlot(), 5);
    EXPECT_EQ(Member(0, 0).slot, 5);
    // The click alone already stores the choice, before any confirmation, under index 1 for a team
    // game.
    EXPECT_EQ(m_save.profiles[0].characters[1][0][0], 5);
    // The chosen character speaks after a short delay.
    Wait(0.4f);
    // Asks for one entry more than the queue holds now, so that back() is the line spoken for this
    // click.
    PlayVoiceOvers(m_playQueue.size() + 1);
    const MenuVoiceOver& voice = m_playQueue.back();
    EXPECT_TRUE(std::string(voice.path.GetCString()).starts_with(std::string(VOICE_OVERS) + "HipGuy/PLAYER_SELECTED_"));
    EXPECT_TRUE(voice.playToEnd);
    EXPECT_EQ(voice.speaker, m_menu.GetStage().GetCharacter(5));

    // Pointing at another character lights it; pointing at the selected one (where it stands alone)
    // hides the light.
    const auto [otherX, otherY] = PointAt(2);
    m_menu.HoverCharacterAt(otherX, otherY);
    EXPECT_TRUE(m_menu.GetStage().GetHoverLight()->IsVisible());
    m_menu.HoverCharacterAt(x, y);
    EXPECT_FALSE(m_menu.GetStage().GetHoverLight()->IsVisible());

    Fire(screen, "triggerCharacterConfirm");
    Wait(3.3f);
    EXPECT_EQ(Variable(screen, "activeTeam"), "1");
    // The second team picks the character the first has already confirmed. Unlike the host, the
    // others are not reserved, so slot and outfit may be the same.
    Click(5);
    Fire(screen, "triggerCharacterConfirm");
    EXPECT_EQ(Member(1, 0).slot, 5);
    EXPECT_EQ(Member(1, 0).outfit, Member(0, 0).outfit);
    // The picture number is equal for both teams, as both chose the same character in the same
    // outfit.
    EXPECT_EQ(Variable(screen, "team1[0]"), "9");
    EXPECT_EQ(Variable(screen, "team2[0]"), "9");
}

// Practice against a human has two sides of people, as a team game has: the movie shows both players as
// teams, their pictures and whose turn it is.
TEST_F(CharacterSelectionScreenTest, PracticeAgainstAHumanShowsBothPlayersAsTeams)
{
    AddMember(0, "Anna");
    AddMember(1, "Carla");
    // Practice with showMode false means a human on the other side, and this alone makes the movie
    // report a team mode.
    Open(MenuScreenId::Character, MainMenuScreen::MODE_PRACTICE, false);
    m_camera.Arrive();
    CharacterSelectionScreen& screen = Characters();
    EXPECT_EQ(Variable(screen, "isTeamMode"), "true");
    EXPECT_EQ(Variable(screen, "teamName1"), "\"Anna\"");
    EXPECT_EQ(Variable(screen, "teamName2"), "\"Carla\"");
    EXPECT_EQ(Variable(screen, "activeTeam"), "0");
    FinishOutfit();
    Click(5);
    // Clicking can start another outfit change, and input is off during one, so it is completed
    // before the confirmation.
    FinishOutfit();
    Fire(screen, "triggerCharacterConfirm");
    EXPECT_EQ(Variable(screen, "team1[0]"), "9");
    Wait(3.3f);
    EXPECT_EQ(Variable(screen, "activeTeam"), "1");

    // Back returns from Carla to Anna, whose picture is cleared to -1 because her choice is open
    // again.
    Fire(screen, "triggerBack");
    EXPECT_EQ(Variable(screen, "team1[0]"), "-1");
}

TEST_F(CharacterSelectionScreenTest, ACharacterWithoutAvailableOutfitsShowsItsFirst)
{
    // Locks every outfit of the character on slot 3. With nothing to pass on to, the stored outfit
    // 2 is dropped for outfit 0, even though the movie is told that it is not available.
    for (std::int32_t outfit = 0; outfit < CharacterSelectionScreen::OUTFIT_COUNT; ++outfit)
        m_save.lockedVariations.insert({"HippyGirl", outfit});
    m_save.lockedVariations.insert({"StrongGuy", 0});
    AddMember(0, "Anna");
    m_save.profiles[0].characters[0][0][0] = 3;
    m_save.profiles[0].outfits[0][0][0] = 2;
    CharacterSelectionScreen& screen = OpenCharacters(MainMenuScreen::MODE_SHOW);
    EXPECT_EQ(Variable(screen, "activeOutfit"), "0");
    EXPECT_EQ(Variable(screen, "outfits[0]"), "false");
    // Outfit 0 is the one already worn, so no new character has to be built.
    EXPECT_EQ(screen.GetOutfitState(), Outfit::OUTFIT_IDLE);

    // A locked outfit is passed over for the next one.
    Click(2);
    EXPECT_EQ(Variable(screen, "activeOutfit"), "1");
    FinishOutfit();
    EXPECT_EQ(m_menu.GetStage().GetVariation(2), 1);
    EXPECT_EQ(Member(0, 0).outfit, 1);
}

TEST_F(CharacterSelectionScreenTest, PracticeGoesOnToTheMinigamesWhichStartOneAndCountItsPlay)
{
    AddMember(0, "Anna");
    // The unlock item 0 is the first restricted minigame's, number 2.
    m_save.unlocked.insert({UiSaveData::MINIGAME_CATEGORY, 0});
    CharacterSelectionScreen& screen = OpenCharacters(MainMenuScreen::MODE_PRACTICE);
    FinishOutfit();
    Click(5);
    FinishOutfit();
    Fire(screen, "triggerCharacterConfirm");
    EXPECT_TRUE(m_menu.IsWaitingForVoiceOver());
    // Practice stores nothing: no save is requested, and the profile keeps slot 0 although slot 5
    // was confirmed.
    EXPECT_FALSE(m_calls.Contains("save request"));
    EXPECT_EQ(m_save.profiles[0].characters[0][0][0], 0);
    Wait(3.3f);
    ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Minigame);
    // The new screen is current already, but its movie is loaded by the next update.
    m_menu.Update(0.0f);
    const MainMenuScreen& minigames = Screen(MenuScreenId::Minigame);
    ASSERT_TRUE(minigames.IsMovieLoaded());
    EXPECT_TRUE(m_calls.Contains("camera play [CP]/Cameras/Intro_Cam_char_sel_03.gr2"));
    // Restricted minigames follow the unlock bits; the others are always there.
    const std::pair<std::int32_t, const char*> states[] = {{0, "true"}, {2, "true"}, {4, "false"}, {23, "false"}, {24, "true"}};
    for (const auto& [index, state] : states)
        EXPECT_EQ(Variable(minigames, "mgStates[" + std::to_string(index) + "]"), state) << index;
    EXPECT_EQ(MethodCalls(minigames, "updateMinigameStates"), 1);

    Screen(MenuScreenId::Minigame).SetInt("selectedMinigame", 7);
    // Starts from 2, so that the 3 expected below proves that the count was raised and not just
    // set.
    m_save.profiles[0].playedCounts[7] = 2;
    Fire(minigames, "StartMinigame");
    EXPECT_EQ(m_menu.GetStartRequest(), 7);
    EXPECT_EQ(m_save.profiles[0].playedCounts[7], 3);
    ASSERT_EQ(m_games.lists[0].size(), 1u);
    EXPECT_EQ(m_games.lists[0][0].characterId, "HipGuy");
    EXPECT_TRUE(Played("sfx_startgame"));

    // Back leads to the last member again.
    m_menu.SetStartRequest(MenuHost::NO_START);
    Fire(minigames, "triggerBack");
    m_menu.Update(0.0f);
    ASSERT_EQ(m_menu.GetScreenId(), MenuScreenId::Character);
    EXPECT_EQ(screen.GetCurrentMember(), 0);
    // The slot comes back from the member, not from the profile, which still holds 0.
    EXPECT_EQ(m_menu.GetStage().GetHighlightedSlot(), 5);
}

TEST_F(CharacterSelectionScreenTest, AnOutfitIsBuiltOnTheLoaderThreadAndPublishedWhole)
{
    AddMember(0, "Anna");
    m_save.profiles[0].characters[0][0][0] = 4;
    m_save.profiles[0].outfits[0][0][0] = 2;
    // Set only after the fixture has loaded the menu, so it is just this screen and its outfit
    // that go through the loader thread. The mode lasts to the end of the test.
    ScopedThreadingMode threaded(ThreadingMode::Threaded);
    // Open is not used here because it expects the movie to be loaded after a single update, which
    // a loader thread does not promise.
    Screen(MenuScreenId::Character).SwitchTo(MainMenuScreen::MODE_SHOW, true, m_menu.GetCurrentScreen());
    // Each round runs a frame with both update and scene rendering until the screen reports that
    // it is ready.
    PollUntil([&] { return Characters().IsReady(); }, [&] {
        m_menu.Update(0.0f);
        m_menu.RenderScene();
    });
    ASSERT_TRUE(Characters().IsReady());
    FinishOutfit();
    // Name, stage variation and member must agree on outfit 2; a character published before it was
    // complete would break one of them.
    EXPECT_EQ(m_menu.GetStage().GetCharacter(4)->GetVariationName(), "Variation2");
    EXPECT_EQ(m_menu.GetStage().GetVariation(4), 2);
    EXPECT_EQ(Member(0, 0).outfit, 2);
}

TEST_F(CharacterSelectionScreenTest, BackClosesTheHostPopupFirstAndFromTheFirstMemberReturnsToTheNames)
{
    m_save.tamoUnlocked = true;
    m_menu.GetStage().RefreshTamo();
    AddMember(0, "Anna");
    CharacterSelectionScreen& screen = OpenCharacters(MainMenuScreen::MODE_SHOW);
    Fire(screen, "triggerCharacterConfirm");
    m_menu.Update(0.0f);
    // Time spent in the open popup. The confirmation came after 0 seconds, so the statistic has to
    // stay at 0 despite this 1.5.
    m_menu.Update(1.5f);
    Fire(screen, "triggerBack");
    EXPECT_THAT(screen.GetQueuedMethods(), ::testing::Contains(String("closePopup")));
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Character);

    // Cleared so that the reversed camera flight can only come from the second Back. Anna is the
    // first member, so there is no one to step back to and the screen itself is left.
    m_calls.Clear();
    Fire(screen, "triggerBack");
    EXPECT_TRUE(m_calls.Contains("camera play [CP]/Cameras/Intro_Cam_char_sel_01.gr2 reversed"));
    EXPECT_EQ(m_menu.GetScreenId(), MenuScreenId::Name);
    // The popup's question was timed with the confirmation; Back books nothing more.
    EXPECT_FLOAT_EQ(m_save.profiles[0].statistics[CharacterSelectionScreen::TIME_STATISTIC], 0.0f);
}
