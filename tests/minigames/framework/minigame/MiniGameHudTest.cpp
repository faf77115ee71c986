// The minigame's HUD: the widget registry and its interface sounds, the player panels, the ready-up
// prompt's texts and waits, the tie-breaker message, and the result voice-over.
#include "foundation/core/Timer.h"
#include "tests/minigames/framework/minigame/MiniGameFixture.h"
#include "ui/hud/HudCameraSwitch.h"
#include "ui/hud/HudNumber.h"
#include "ui/hud/HudPlayer.h"

#include <gmock/gmock.h>

using ::testing::Contains;
using ::testing::HasSubstr;

namespace
{
using MiniGameHudTest = MiniGameFixture;
} // namespace

// Elements are refused by identity: adding the tie-breaker message again returns false, logs the
// refusal and leaves the list as it was. The second half fires callbacks from a panel's movie and
// reads from the log which names become sounds.
TEST_F(MiniGameHudTest, TheRegistryOwnsEachWidgetOnceAndPlaysItsInterfaceSounds)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    const std::size_t count = game->GetHudElements().size();
    // Two panels, the camera-switch hint, the tie-breaker message and the ready-up prompt.
    EXPECT_EQ(count, 5u);
    ::testing::internal::CaptureStderr();
    // Standard error is captured around this one call, so the check after it sees only what the
    // refusal itself prints.
    EXPECT_FALSE(game->AddHudElement(game->GetTieBreakerHud()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "a refused second registration loses nothing";
    EXPECT_EQ(game->GetHudElements().size(), count);
    EXPECT_TRUE(m_log.Contains("MiniGame::HudElement already added! "));

    // The checks for absent lines below would otherwise also search what was logged while the game
    // was made.
    m_log.Clear();
    // The three names take different ways: "sfx_click" is played and also reported as unhandled,
    // "playOnOverSfx" is neither played nor reported, and "somethingElse" is only reported.
    for (const char* name : {"sfx_click", "playOnOverSfx", "somethingElse"})
        SwfStandIn::FireExternalCall(game->GetHudPlayer(0)->GetMovie()->GetPlayer(), name);
    EXPECT_TRUE(m_log.Contains("PlayUiSound: sfx_click"));
    EXPECT_FALSE(m_log.Contains("PlayUiSound: playOnOverSfx"));
    EXPECT_FALSE(m_log.Contains("PlayUiSound: somethingElse"));
    // What the widget itself does not handle is reported, also a sound its game plays.
    EXPECT_TRUE(m_log.Contains("Unhandled FlashCallback in UiBase Element (somethingElse)!"));
    EXPECT_TRUE(m_log.Contains("Unhandled FlashCallback in UiBase Element (sfx_click)!"));
    EXPECT_FALSE(m_log.Contains("Unhandled FlashCallback in UiBase Element (playOnOverSfx)!"));
}

TEST_F(MiniGameHudTest, PanelsShowThePlayersAndReadyUpIconsOnlyForHumans)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    // Called directly, since no frame is run here: the movie variables read below are compared
    // after this one refresh.
    game->UpdateHudElements();
    HudPlayer& left = *game->GetHudPlayer(0);
    HudPlayer& right = *game->GetHudPlayer(1);
    EXPECT_EQ(m_first.GetHudPanel(), &left);
    EXPECT_EQ(m_second.GetHudPanel(), &right);
    EXPECT_THAT(Variable(left, "playerName"), HasSubstr("Anna"));
    // Movie variables are read back as text, so numbers are turned into strings before comparing.
    EXPECT_EQ(Variable(left, "playerIcon"), std::to_string(m_first.GetCharacterNumber()));
    EXPECT_EQ(Variable(left, "maxPoints"), "7");
    EXPECT_EQ(Variable(left, "readyUpIcon"), "1");
    // The computer gets no ready-up icon.
    EXPECT_NE(Variable(right, "readyUpIcon"), "2");
    // The panels hold their values while still hidden; filling them does not show them.
    EXPECT_FALSE(left.IsVisible());
    EXPECT_FALSE(right.IsVisible());
}

// Each row makes a new game, asks one or both players to ready up, and follows the prompt from its
// texts through the key presses to its end.
TEST_F(MiniGameHudTest, ReadyUpTextsAndWaitsFollowWhoMustReadyUp)
{
    struct Case
    {
        const char* name;
        bool secondIsComputer;
        // -1 for both players.
        std::int32_t player;
        std::int32_t textId;
        const char* title;
    };
    const Case cases[] = {
        {"both against the computer", true, -1, MiniGame::TEXT_READY_UP_ONE, "Anna, bereit?"},
        {"both humans", false, -1, MiniGame::TEXT_READY_UP_BOTH, "Anna und Bert, bereit?"},
        {"player 1 alone", false, 0, MiniGame::TEXT_READY_UP_ONE, "Anna, bereit?"},
        {"player 2 alone", false, 1, MiniGame::TEXT_READY_UP_TWO, "Bert, bereit?"},
    };
    for (const Case& test : cases)
    {
        // Type and name are set before the game is made, so that it meets the second player as the
        // row describes him from its start.
        m_second.SetComputer(test.secondIsComputer);
        m_second.SetName(test.secondIsComputer ? "Tamo" : "Bert");
        std::unique_ptr<ScriptedMiniGame> game = MakeGame();
        game->Begin();
        // Begin may write to the log as well; after this the text id found belongs to the call
        // below.
        m_log.Clear();
        // A null player stands for both, so the -1 of the table becomes null here.
        Player* player = test.player < 0 ? nullptr : game->GetPlayer(test.player);
        game->ShowReadyUp(player);
        game->UpdateHudElements();
        EXPECT_TRUE(m_log.Contains("TextId for ReadyUp: " + std::to_string(test.textId))) << test.name;
        EXPECT_THAT(Variable(*game->GetReadyUpHud(), "titleText"), HasSubstr(test.title)) << test.name;
        EXPECT_TRUE(game->GetReadyUpHud()->IsVisible()) << test.name;
        // Only a player who is asked has an action pending: with -1 both checks hold, with 0 just
        // the first player's, with 1 just the second's.
        EXPECT_EQ(m_first.IsActionPending(), test.player != 1) << test.name;
        EXPECT_EQ(m_second.IsActionPending(), test.player != 0) << test.name;
        if (player != nullptr)
        {
            // The icon counts from one: the player at index 1 gets "2".
            EXPECT_EQ(Variable(*player->GetHudPanel(), "readyUpIcon"), std::to_string(test.player + 1)) << test.name;
        }

        // The required players' presses (the computer's on its own) end the wait 0.5 s later.
        if (test.player != 1)
            m_input->Set(Player::ACTION_CONFIRM, 0, 1.0f);
        if (test.player != 0 && !test.secondIsComputer)
            m_input->Set(Player::ACTION_CONFIRM, 1, 1.0f);
        // The press lasts for this single frame. The prompt must outlive it, because the wait
        // starts with the press and does not end in the same frame.
        game->Update(FRAME);
        m_input->ReleaseAll();
        EXPECT_TRUE(game->IsReadyUpActive()) << test.name;
        // Eight frames of 1/16 s make up the 0.5 s.
        for (std::int32_t frame = 0; frame < 8; ++frame)
            game->Update(FRAME);
        EXPECT_FALSE(game->IsReadyUpActive()) << test.name;
        EXPECT_FALSE(game->GetReadyUpHud()->IsVisible()) << test.name;
    }
}

// Two things are checked: the text found through the game's description, and that a repeated call
// starts the display time over instead of letting the first one run out.
TEST_F(MiniGameHudTest, TheTieBreakerMessageNamesTheGameAndRestartsItsTime)
{
    // The description ties the game's name to its id in the manager. Without it the message shows
    // "Text missing", as the next test expects.
    MiniGameDescription description;
    description.name = "ScriptedMiniGame";
    description.id = 24;
    Manager().AddDescription(description);
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    game->Begin();
    game->UpdateHudElements();
    EXPECT_THAT(Variable(*game->GetTieBreakerHud(), "number"), HasSubstr("Stechen im Finale!"));

    SwfStandIn::ClearLogs();
    game->ShowTieBreaker();
    for (std::int32_t frame = 0; frame < 16; ++frame)
        game->Update(FRAME);
    // 1.0 s in, a second call restarts the 2.0 s.
    game->ShowTieBreaker();
    // Counted from the second call. At 1/16 s a frame, 32 frames are exactly 2.0 s, so the 33rd is
    // the first past it; had the time not restarted, the count would be 17. The limit of 100 ends
    // the loop if the message never fades.
    std::int32_t framesToFadeOut = 0;
    for (bool fadedOut = false; !fadedOut && framesToFadeOut < 100; ++framesToFadeOut)
    {
        // The calls are kept in one growing list; its size before the update marks where this
        // frame's calls begin.
        const std::size_t before = SwfStandIn::GetScriptCalls().size();
        game->Update(FRAME);
        for (std::size_t index = before; index < SwfStandIn::GetScriptCalls().size(); ++index)
            fadedOut = fadedOut || SwfStandIn::GetScriptCalls()[index].name == "FadeOutNumber";
    }
    // Expires in the first frame past 2.0 s.
    EXPECT_EQ(framesToFadeOut, 33);
}

// No description is added to the manager here, so the look-up of the id fails and the placeholder
// text is shown.
TEST_F(MiniGameHudTest, AGameWithoutTieBreakerTextShowsTextMissing)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    game->UpdateHudElements();
    EXPECT_THAT(Variable(*game->GetTieBreakerHud(), "number"), HasSubstr("Text missing"));
    // The show's look-up of the game's Id says that it knows no such game.
    EXPECT_TRUE(m_log.Contains("MiniGameManager::GetMiniGameId: there is no minigame 'ScriptedMiniGame'"));
}

TEST_F(MiniGameHudTest, TheCameraSwitchHintFollowsTheReadyUpAgainstTheComputer)
{
    std::unique_ptr<ScriptedMiniGame> game = MakeGame();
    PlayToGame(*game);
    bool reset = false;
    bool fadedOut = false;
    for (const SwfScriptCallRecord& call : SwfStandIn::GetScriptCalls())
    {
        // The list holds the calls of every movie, and names such as "reset" are not tied to one
        // widget. Only calls from the hint's own movie count.
        if (call.player != SwfStandIn::GetPlayerNumber(game->GetCameraSwitchHud()->GetMovie()->GetPlayer()))
            continue;
        reset = reset || call.name == "reset";
        fadedOut = fadedOut || call.name == "fadeOut";
    }
    // Both calls must have come at some time during the ready-up; their order is not checked.
    EXPECT_TRUE(reset);
    EXPECT_TRUE(fadedOut);
}
