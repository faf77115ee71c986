// The candle game played headless on its sample data, player one a person against the computer: the
// countdown, striking the match, holding it to the wick (a break starts the hold again), the walk, the
// match blown out by moving it too fast, all twenty candles lit, and the tryout's two idle turns.
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGame.h"

#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/Transcript.h"
#include "foundation/math/Transform.h"
#include "minigames/action/kerzenanzuenden/Flame.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenMiniGameInfo.h"
#include "minigames/action/kerzenanzuenden/KerzenAnzuendenProps.h"
#include "minigames/framework/MiniGameActivePlayerSwitch.h"
#include "minigames/framework/scenes/Scene.h"
#include "platform/swf/SwfStandIn.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/cameras/ZMKCamera.h"
#include "scene/materials/MaterialRegistry.h"
#include "tests/support/CapturedLog.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "ui/flash/FlashFile.h"
#include "ui/hud/HudCandle.h"
#include "world/characters/Character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr const char* kCandleData = "[PP]/Common/MiniGames/KerzenAnzuendenMiniGame";
// The pointer on the screen's middle holds the first-person match over the next wick (the sample data's
// close-up camera follows the candles).
constexpr float kCandleMiddleX = 639.5f;
constexpr float kCandleMiddleY = 359.5f;

class KerzenAnzuendenGameTest : public SampleGameFixture
{
protected:
    using Game = KerzenAnzuendenMiniGame;

    // The game's wiring: making a player active reaches the manager.
    KerzenAnzuendenGameTest() { ActivePlayerSwitch::Install(&m_activePlayers); }
    ~KerzenAnzuendenGameTest() override
    {
        ActivePlayerSwitch::Install(nullptr);
        Flame::firstPersonMode = false;
    }

    // The game loaded from the sample data with the game camera, seeded, through the ready-up of player
    // one into the first turn.
    std::unique_ptr<Game> Start(std::uint32_t seed, bool tryout = false)
    {
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        game->SetTryout(tryout);
        {
            const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
            game->LoadDataAsync(new MiniGame::LoadDataRequest{String(Game::NAME), String(kCandleData), 1});
            game->Initialize(&m_camera);
        }
        EXPECT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        Frame(*game, Player::ACTION_CONFIRM, 1);
        return game;
    }

    static std::string StateOf(const MiniGame& game)
    {
        const State* state = game.GetCurrentState();
        return state != nullptr ? state->GetName().GetCString() : std::string();
    }

    // Frames until the condition holds (true) or the seconds run out (false). Player one's pointer stays
    // where it was put; the blip movie's introduction ends at once when the widget is shown; a ready-up
    // is confirmed by both sides.
    bool RunUntil(Game& game, float seconds, const std::function<bool()>& done)
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (done())
                return true;
            OneFrame(game);
        }
        return done();
    }

    void OneFrame(Game& game)
    {
        m_transcript.SetFrame(++m_frame);
        m_input->Set(Game::ACTION_POINTER_X, 0, m_pointerX);
        m_input->Set(Game::ACTION_POINTER_Y, 0, m_pointerY);
        for (const std::uint32_t action : m_press)
            m_input->Set(action, 0, 1.0f);
        m_press.clear();
        HudCandle* hud = game.GetHud().GetCandleHud();
        if (StateOf(game) == "INIT BLIPS" && hud->IsVisible() && !hud->IsIntroFinished())
            SwfStandIn::FireExternalCall(hud->GetMovie()->GetPlayer(), "introductionFinished");
        if (game.IsReadyUpActive())
        {
            m_input->Set(Player::ACTION_CONFIRM, m_confirmSide, 1.0f);
            m_confirmSide = 1 - m_confirmSide;
        }
        game.Update(FRAME);
        m_input->ReleaseAll();
    }

    // Player one presses each row's button as the HUD flame reaches its next blip, until the walk ends.
    void PressEveryBlip(Game& game)
    {
        std::size_t next[2] = {0, 0};
        const std::uint32_t buttons[2] = {Game::ACTION_TOP_BLIP, Game::ACTION_BOTTOM_BLIP};
        RunUntil(game, 10.0f, [&] {
            const float position = game.GetHud().GetCandleHud()->GetFlamePosition();
            for (const KerzenBlipRow row : {KERZEN_ROW_TOP, KERZEN_ROW_BOTTOM})
            {
                const std::vector<float>& blips = game.GetBlipRows()->GetBlips(row);
                if (next[row] < blips.size() && position >= blips[next[row]])
                {
                    m_press.push_back(buttons[row]);
                    ++next[row];
                }
            }
            return StateOf(game) != "MOVE CHARACTER";
        });
    }

    bool UntilState(Game& game, const char* state, float seconds = 30.0f)
    {
        return RunUntil(game, seconds, [&] { return StateOf(game) == state; });
    }

    // The frames of the transcript lines holding the text.
    std::vector<std::int64_t> FramesOf(const std::string& text) const
    {
        std::vector<std::int64_t> frames;
        for (const std::string& line : m_transcript.GetLines())
            if (line.find(text) != std::string::npos)
                frames.push_back(std::stoll(line.substr(0, line.find(' '))));
        return frames;
    }

    MiniGameActivePlayerSwitch m_activePlayers;
    ZMKCamera m_camera;
    TranscriptWriter m_transcript{""};
    std::int64_t m_frame = 0;
    float m_pointerX = kCandleMiddleX;
    float m_pointerY = kCandleMiddleY;
    std::vector<std::uint32_t> m_press;
    std::int32_t m_confirmSide = 0;
};
} // namespace

TEST_F(KerzenAnzuendenGameTest, CountsDownStrikesTheMatchAndLightsACandleHeldToTheWick)
{
    std::unique_ptr<Game> game = Start(3);
    ASSERT_TRUE(UntilState(*game, "LIGHT CANDLE")) << StateOf(*game);
    EXPECT_EQ(game->GetCurrentPlayer(), 0) << "against the computer player one begins";
    // 3, 2, 1, 0 one second apart (a timer ends in the frame after its time is reached), the match
    // struck 0.3 s after the 0 and burning from 0.8 s later on.
    std::vector<std::int64_t> ticks;
    for (const char* number : {"candle countdown 3", "candle countdown 2", "candle countdown 1", "candle countdown 0"})
        ticks.push_back(FramesOf(number).at(0));
    for (std::size_t tick = 1; tick < ticks.size(); ++tick)
    {
        EXPECT_GE(ticks[tick] - ticks[tick - 1], 16) << tick;
        EXPECT_LE(ticks[tick] - ticks[tick - 1], 17) << tick;
    }
    EXPECT_NEAR(game->GetBurnTimeLeft(), Game::BURN_SECONDS, FRAME);
    EXPECT_FALSE(game->GetProps().GetMatchFlame()->visible) << "a person sees the first-person match";
    EXPECT_TRUE(Flame::firstPersonMode);
    // The close-up camera looks from the scene's camera (-38, 1.2, -4), pulled back by the camera
    // distance 1, at the flame of candle 19 (-38, 1.2, 1); the game camera takes its place.
    EXPECT_EQ(game->GetLookAt().GetEye(), Vector3(-38.0f, 1.2f, -5.0f));
    EXPECT_EQ(game->GetLookAt().GetTarget(), Vector3(-38.0f, 1.2f, 1.0f));
    EXPECT_EQ(m_camera.GetTransform().GetPosition(), Vector3(-38.0f, 1.2f, -5.0f));

    // Held half the lighting time, moved off the wick for a frame, then held again: the hold restarts.
    ASSERT_TRUE(RunUntil(*game, 1.0f, [&] { return game->GetHoldTime() >= 0.5f; }));
    EXPECT_TRUE(game->GetProps().GetFirstPersonFlame()->visible);
    m_pointerX = kCandleMiddleX + 100.0f;
    OneFrame(*game);
    EXPECT_EQ(game->GetHoldTime(), 0.0f);
    m_pointerX = kCandleMiddleX;
    ASSERT_TRUE(RunUntil(*game, 3.0f, [&] { return game->GetProps().GetCandles()[19]->visible; }));
    EXPECT_EQ(game->GetCandlesLit(), 0u) << "counted when the lighting ends";
    EXPECT_EQ(game->GetPlayer(0)->GetPoints(), 1);
    EXPECT_FALSE(game->GetProps().GetCandles()[18]->visible);
    // Taken before the frame's burning.
    EXPECT_NEAR(game->GetTimeUsed(0), Game::BURN_SECONDS - game->GetBurnTimeLeft() - FRAME, 1e-4f);
    EXPECT_FALSE(game->GetProps().GetFirstPersonFlame()->blownOut);

    // One second later the walk's rows come; pressed at every blip, the walk ends with the flame at the
    // bar's end and the next candle to light.
    ASSERT_TRUE(UntilState(*game, "INIT BLIPS", 2.0f));
    EXPECT_EQ(game->GetCandlesLit(), 1u);
    EXPECT_TRUE(game->GetHud().GetCandleHud()->IsVisible());
    ASSERT_TRUE(UntilState(*game, "MOVE CHARACTER", 1.0f));
    PressEveryBlip(*game);
    EXPECT_EQ(StateOf(*game), "LIGHT CANDLE");
    EXPECT_FALSE(game->GetHud().GetCandleHud()->IsVisible());
    EXPECT_EQ(game->GetBlipRows()->GetWrongPresses(), 0);
    EXPECT_EQ(game->GetBlipRows()->GetMissedBlips(), 0);
    EXPECT_FLOAT_EQ(game->GetBlipRows()->GetFlameSpeed(), game->GetSettings()->maximumFlameSpeed);

    // A walk nobody plays puts the match out once more blips are missed than the limit allows.
    ASSERT_TRUE(UntilState(*game, "MOVE CHARACTER", 5.0f)) << StateOf(*game);
    ASSERT_TRUE(UntilState(*game, "MATCH GOES OUT", 10.0f)) << StateOf(*game);
    EXPECT_EQ(game->GetBlipRows()->GetMissedBlips(), game->GetBlipRows()->GetFailureLimit() + 1);
    EXPECT_FALSE(game->IsMatchBurnedDown());
    EXPECT_EQ(FramesOf("candle match out player 1 candles 2 defeatV2").size(), 1u);
    // Out of the walk after the second candle: the match-out scene's placement and camera one candle
    // (2 to the right) short of the two lit.
    const Scene* matchOut = game->GetScene("SCENE_PLAYER1_MATCH_OUT");
    EXPECT_FLOAT_EQ(matchOut->GetPlacementPosition(Scene::PLAYER_ONE).x, -36.0f);
    EXPECT_FLOAT_EQ(matchOut->GetCameraPosition(false).x, -36.0f);

    // The computer's turn: its match-out camera stays where the scene has it.
    ASSERT_TRUE(RunUntil(*game, 120.0f, [&] { return game->GetCurrentPlayer() == 1 && StateOf(*game) == "MATCH GOES OUT"; }))
        << StateOf(*game);
    EXPECT_FLOAT_EQ(game->GetScene("SCENE_PLAYER2_MATCH_OUT")->GetCameraPosition(false).x, -38.0f);
    EXPECT_FLOAT_EQ(matchOut->GetCameraPosition(false).x, -38.0f) << "the earlier shift undone";
    game->Exit();
}

TEST_F(KerzenAnzuendenGameTest, MovingTheMatchTooFastInTheCloseUpBlowsItOut)
{
    std::unique_ptr<Game> game = Start(4);
    ASSERT_TRUE(UntilState(*game, "LIGHT CANDLE")) << StateOf(*game);
    OneFrame(*game);
    // Two frames sweeping across the screen.
    m_pointerX = 0.0f;
    OneFrame(*game);
    m_pointerX = 1279.0f;
    OneFrame(*game);
    ASSERT_TRUE(UntilState(*game, "MATCH GOES OUT", 0.2f)) << StateOf(*game);
    EXPECT_FALSE(game->IsMatchBurnedDown());
    EXPECT_EQ(FramesOf("voice ID_KERZ_WRONG").size(), 1u);
    EXPECT_EQ(FramesOf("candle match out player 1 candles 0 defeatV2").size(), 1u);
    EXPECT_FALSE(game->GetProps().GetMatchFlame()->visible);
    EXPECT_FALSE(Flame::firstPersonMode);
    game->Exit();
}

// The human's character is hidden behind the first-person match during the turn; leaving the game then
// shows it again for the next game.
TEST_F(KerzenAnzuendenGameTest, LeavingDuringTheHumansTurnShowsTheCharacterAgain)
{
    std::unique_ptr<Game> game = Start(4);
    ASSERT_TRUE(UntilState(*game, "LIGHT CANDLE")) << StateOf(*game);
    EXPECT_FALSE(m_firstCharacter.IsVisible());
    game->Exit();
    EXPECT_TRUE(m_firstCharacter.IsVisible());
}

// Against the computer the view leaves first person in every scene but the person's lighting close-ups;
// between two people the countdown leaves the flag as it stands.
TEST_F(KerzenAnzuendenGameTest, AgainstTheComputerThePersonsCountdownIsNotInFirstPerson)
{
    for (const bool computer : {true, false})
    {
        m_second.SetComputer(computer);
        std::unique_ptr<Game> game = Start(3);
        ASSERT_TRUE(UntilState(*game, "START COUNTDOWN")) << StateOf(*game);
        ASSERT_FALSE(game->IsComputer(game->GetCurrentPlayer()));
        Flame::firstPersonMode = true;
        OneFrame(*game);
        ASSERT_EQ(game->GetCurrentSceneName(), String("SCENE_COUNTDOWN"));
        EXPECT_EQ(Flame::firstPersonMode, !computer) << "computer opponent " << computer;
        game->Exit();
    }
}

TEST_F(KerzenAnzuendenGameTest, TheTwentiethCandleEndsTheTurnOneSecondLater)
{
    std::unique_ptr<Game> game = Start(5);
    KerzenAnzuendenMiniGameInfo& settings = *game->GetSettings();
    settings.candleLightingDuration = 0.1f;
    settings.defaultFlameSpeed = settings.maximumFlameSpeed = 5.0f;
    settings.maxFailedBlipsPercent = {100, 100, 100};
    ASSERT_TRUE(UntilState(*game, "LIGHT CANDLE")) << StateOf(*game);
    ASSERT_TRUE(UntilState(*game, "MATCH GOES OUT", 55.0f)) << StateOf(*game);
    EXPECT_EQ(game->GetPlayer(0)->GetPoints(), 20);
    const std::vector<std::int64_t> lastLit = FramesOf("candle lit player 1 candles 20 ");
    ASSERT_EQ(lastLit.size(), 1u);
    EXPECT_EQ(FramesOf("voice ID_KERZ_ALL"), lastLit);
    EXPECT_EQ(FramesOf("minigame enters MATCH GOES OUT").at(0) - lastLit[0], 17);
    EXPECT_EQ(FramesOf("candle match out player 1 candles 20 defeat").size(), 1u);
    EXPECT_TRUE(FramesOf("voice ID_KERZ_WRONG").empty());
    for (const Candle* candle : game->GetProps().GetCandles())
        EXPECT_TRUE(candle->visible);
    game->Exit();
}

TEST_F(KerzenAnzuendenGameTest, TheTryoutOfTwoIdlePeopleBurnsTwentySecondsATurnAndEndsTiedAfterBoth)
{
    m_second.SetComputer(false);
    std::unique_ptr<Game> game = Start(6, true);
    m_pointerX = 0.0f;
    ASSERT_TRUE(UntilState(*game, "LIGHT CANDLE")) << StateOf(*game);
    EXPECT_NEAR(game->GetBurnTimeLeft(), Game::TRYOUT_BURN_SECONDS, FRAME);
    ASSERT_TRUE(UntilState(*game, "FINAL WIDESHOT", 80.0f)) << StateOf(*game);
    const std::vector<std::int64_t> out = FramesOf("minigame enters MATCH GOES OUT");
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0] - FramesOf("minigame enters LIGHT CANDLE").at(0), 320);
    EXPECT_EQ(FramesOf("candle decision candles 0 0 times 0.000 0.000 tie").size(), 1u);
    EXPECT_EQ(FramesOf("voice ID_GAMETIE").size(), 1u);
    EXPECT_EQ(game->GetWinnerChoice(), -1);
    game->Exit();
}

TEST_F(KerzenAnzuendenGameTest, TheFirstPersonMatchGlowsByItsDistanceToTheFlame)
{
    {
        std::unique_ptr<Game> game = Start(7);
        ASSERT_TRUE(UntilState(*game, "LIGHT CANDLE")) << StateOf(*game);
        OneFrame(*game);
        OneFrame(*game);
        // HipGuy holds the male hand.
        const ShaderMaterial* material = MaterialRegistry::GetInstance()->Find("match_ShaderMaterial_match1stPersonMale");
        ASSERT_NE(material, nullptr);
        Vector3 root;
        float toFlame = -1.0f;
        ASSERT_TRUE(material->GetVector3("posMatchRoot", root));
        ASSERT_TRUE(material->GetFloat("diffMatchToFlame", toFlame));
        EXPECT_EQ(root, game->GetFirstPersonMatchOffset().GetTranslation());
        const Vector3 apart = root - game->GetProps().GetFirstPersonFlame()->position;
        EXPECT_NEAR(toFlame, std::sqrt(apart.x * apart.x + apart.y * apart.y + apart.z * apart.z), 1e-4f);
        EXPECT_NEAR(toFlame, 0.25f, 1e-4f) << "the flame burns at the match's flame bone, 0.25 above its root";
        game->Exit();
    }

    // Without the material the glow is left alone, said once.
    CapturedLog log;
    std::unique_ptr<Game> game = Start(7);
    MaterialRegistry* registry = MaterialRegistry::GetInstance();
    registry->Unregister(registry->Find("match_ShaderMaterial_match1stPersonMale"));
    ASSERT_TRUE(UntilState(*game, "MOVE CHARACTER")) << StateOf(*game);
    std::int32_t said = 0;
    for (const std::string& message : log.Messages())
        said += message.find("no material match_ShaderMaterial_match1stPersonMale") != std::string::npos ? 1 : 0;
    EXPECT_EQ(said, 1);
    game->Exit();
}

// The held props and a man's first-person match have no variation, so their data files are named after
// the model alone; the HippyGirl's first-person match is the woman's hand in "Black".
TEST_F(KerzenAnzuendenGameTest, TheMatchPropsTakeNoVariationSaveTheHippyGirlsBlackHand)
{
    const Character hippyGirl("HippyGirl", "[CHARP]/HippyGirl/HippyGirl.gr2", "Dark");
    const KerzenAnzuendenMiniGameInfo settings;
    CapturedLog log;
    KerzenAnzuendenProps props;
    props.Load(settings, {&hippyGirl, &m_firstCharacter}, nullptr, 0);
    const struct
    {
        const Character* prop;
        const char* model;
        const char* variation;
    } cases[] = {
        {props.GetMatchProp(), "[CHARP]/Props/Match/match.gr2", ""},
        {props.GetMatchbox(), "[CHARP]/Props/Matchbox/matchbox.gr2", ""},
        {props.GetFirstPersonMatch(0), "[CHARP]/Props/Match1stPerson/match1stPersonFemale.gr2", "Black"},
        {props.GetFirstPersonMatch(1), "[CHARP]/Props/Match1stPerson/match1stPersonMale.gr2", ""},
    };
    for (const auto& row : cases)
    {
        ASSERT_NE(row.prop, nullptr);
        EXPECT_STREQ(row.prop->GetModelPath().GetCString(), row.model);
        EXPECT_STREQ(row.prop->GetVariation().GetCString(), row.variation) << row.model;
    }
    for (const std::string& message : log.Messages())
        EXPECT_EQ(message.find("Could not load cast"), std::string::npos) << message;
    props.Unload();
}

TEST_F(KerzenAnzuendenGameTest, PlayerOneLeadsClearlyThreeCandlesAhead)
{
    const std::unique_ptr<MiniGame> game = Create(Game::NAME);
    ASSERT_NE(game, nullptr);
    const auto clearLeadAt = [&](std::int32_t first, std::int32_t second) {
        m_first.SetPoints(first);
        m_second.SetPoints(second);
        return game->IsClearLead();
    };
    EXPECT_TRUE(clearLeadAt(5, 2));
    EXPECT_FALSE(clearLeadAt(4, 2));
    EXPECT_FALSE(clearLeadAt(2, 6));
}

TEST_F(KerzenAnzuendenGameTest, TheNextTurnsCountdownStartsWithNoWrongPresses)
{
    std::unique_ptr<Game> game = Start(3);
    ASSERT_TRUE(UntilState(*game, "MOVE CHARACTER", 40.0f)) << StateOf(*game);
    // Pressed at the bar's start, where no blip lies yet.
    m_press.push_back(Game::ACTION_TOP_BLIP);
    OneFrame(*game);
    ASSERT_GT(game->GetBlipRows()->GetWrongPresses(), 0);
    ASSERT_TRUE(UntilState(*game, "MATCH GOES OUT", 10.0f)) << StateOf(*game);
    ASSERT_TRUE(RunUntil(*game, 30.0f, [&] { return game->GetCurrentPlayer() == 1 && StateOf(*game) == "START COUNTDOWN"; }))
        << StateOf(*game);
    EXPECT_EQ(game->GetBlipRows()->GetWrongPresses(), 0);
    game->Exit();
}

TEST_F(KerzenAnzuendenGameTest, EachTurnMakesItsPlayerTheActivePlayerIndex)
{
    std::unique_ptr<Game> game = Start(3);
    ASSERT_TRUE(UntilState(*game, "START COUNTDOWN")) << StateOf(*game);
    const std::int32_t first = game->GetCurrentPlayer();
    EXPECT_EQ(game->GetActivePlayerIndex(), first);
    ASSERT_TRUE(RunUntil(*game, 150.0f, [&] { return game->GetCurrentPlayer() != first && StateOf(*game) == "START COUNTDOWN"; }))
        << StateOf(*game);
    EXPECT_EQ(game->GetActivePlayerIndex(), 1 - first);
    game->Exit();
}

TEST_F(KerzenAnzuendenGameTest, TheCloseUpCameraLooksAtTheOriginBeforeItsFirstCandle)
{
    const std::unique_ptr<MiniGame> game = Create(Game::NAME);
    const auto* candles = dynamic_cast<const Game*>(game.get());
    ASSERT_NE(candles, nullptr);
    const Vector3& target = candles->GetLookAt().GetTarget();
    EXPECT_EQ(target.x, 0.0f);
    EXPECT_EQ(target.y, 0.0f);
    EXPECT_EQ(target.z, 0.0f);
}
