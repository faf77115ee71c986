// The card duel played headless on its sample data: a person against the computer (laying, faces, the
// computer's hand and timing, no look-away step), two people (look-away steps, equal cards, the end at 6
// points, the tie-breaker rounds) and the card materials.
#include "minigames/action/kartenduell/KartenduellMiniGame.h"

#include "data/files/FileSystem.h"
#include "foundation/core/RandomGenerator.h"
#include "foundation/core/ThreadingMode.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/math/Transform.h"
#include "foundation/math/Vector2.h"
#include "foundation/math/Vector3.h"
#include "minigames/action/kartenduell/KartenduellProps.h"
#include "render/shaders/ShaderMaterial.h"
#include "scene/cameras/ZMKCamera.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/minigames/framework/samples/SampleDataWithout.h"
#include "tests/support/ThreadsafeDeathTests.h"
#include "world/stage/ModelStaticMeshServices.h"
#include "ui/hud/HudKartenReveal.h"
#include "ui/hud/HudKartenduell.h"
#include "platform/swf/SwfStandIn.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace
{
constexpr const char* kCardsData = "[PP]/Common/MiniGames/KartenduellMiniGame";
// The sample data less the definitions of the two card materials.
const std::initializer_list<std::string> kWithoutCardDefinitions = {
    "Common/MiniGames/KartenduellMiniGame/RedCardMaterial.material.xml",
    "Common/MiniGames/KartenduellMiniGame/BlueCardMaterial.material.xml"};

class KartenduellGameTest : public SampleGameFixture
{
protected:
    using Game = KartenduellMiniGame;

    // The game loaded from the sample data, seeded, through the ready-up into the first round.
    std::unique_ptr<Game> Start(std::uint32_t seed, bool computer)
    {
        m_second.SetComputer(computer);
        std::unique_ptr<Game> game(dynamic_cast<Game*>(Create(Game::NAME).release()));
        EXPECT_NE(game, nullptr);
        {
            const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
            game->LoadDataAsync(new MiniGame::LoadDataRequest{String(Game::NAME), String(kCardsData), 1});
            game->Initialize(&m_camera);
        }
        EXPECT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        g_randomGenerator->SetSeed(seed);
        PlayToReadyUp(*game);
        Frame(*game, Player::ACTION_CONFIRM, 1);
        RunUntil(*game, 5.0f, [&] { return !game->IsReadyUpActive(); });
        m_readyUps = 0;
        m_readyUpSeen = false;
        return game;
    }

    static std::string StateOf(const MiniGame& game)
    {
        const State* state = game.GetCurrentState();
        return state != nullptr ? state->GetName().GetCString() : std::string();
    }

    // Frames until the condition holds (true) or the seconds run out (false); every ready-up on the way
    // is confirmed by both sides when confirm is set, and counted once.
    bool RunUntil(Game& game, float seconds, const std::function<bool()>& done, bool confirm = true)
    {
        for (float time = 0.0f; time < seconds; time += FRAME)
        {
            if (done())
                return true;
            const bool readyUp = game.IsReadyUpActive();
            m_readyUps += readyUp && !m_readyUpSeen ? 1 : 0;
            m_readyUpSeen = readyUp;
            if (confirm && readyUp)
            {
                Frame(game, Player::ACTION_CONFIRM, 0);
                Frame(game, Player::ACTION_CONFIRM, 1);
                continue;
            }
            game.Update(FRAME);
        }
        return done();
    }

    bool UntilState(Game& game, const char* state, float seconds = 30.0f)
    {
        return RunUntil(game, seconds, [&] { return StateOf(game) == state; });
    }

    // One round of two people: player one lays `first`, player two `second`, whoever chooses first;
    // then on to the next round or the end.
    void PlayRound(Game& game, std::int32_t first, std::int32_t second)
    {
        for (const char* choosing : {"AWAITING FIRST CARD", "AWAITING SECOND CARD"})
        {
            ASSERT_TRUE(UntilState(game, choosing)) << StateOf(game);
            const bool playerOne = game.GetCurrentPlayer() == &m_first;
            game.PlayCard(playerOne ? first : second);
            // A tie-breaker's drawn value is a card too.
            const std::int32_t laid = game.GetPlayerCard(playerOne ? 0 : 1);
            ASSERT_GE(laid, 0);
            ASSERT_LE(laid, 10);
        }
        ASSERT_TRUE(RunUntil(game, 30.0f, [&] {
            const std::string state = StateOf(game);
            return state == "NEXT ROUND" || state == "FINAL WIDESHOT";
        })) << StateOf(game);
    }

    static Vector2 Face(const Game& game, std::int32_t player)
    {
        Vector2 offset(-1.0f, -1.0f);
        EXPECT_TRUE(game.GetCardMaterial(player)->GetVector2(Game::FACE_PARAMETER, offset));
        return offset;
    }

    ZMKCamera m_camera;
    std::int32_t m_readyUps = 0;
    bool m_readyUpSeen = false;
};
} // namespace

TEST_F(KartenduellGameTest, AgainstTheComputerAPersonLaysFromTheHandAndTheComputerLaysFromItsShuffledHand)
{
    ModelStaticMeshServices meshes;
    ServiceSlot<StaticMeshServices>::Install(&meshes);
    std::unique_ptr<Game> game = Start(5, true);
    EXPECT_FALSE(game->IsUpdatingCharacterPoses()) << "the host at the table poses by its own card graph";
    ASSERT_NE(game->GetCardMaterial(0), nullptr);
    ASSERT_NE(game->GetCardMaterial(1), nullptr);
    // Without the first-person view both stacks show against the computer too.
    EXPECT_TRUE(game->GetCardStack(0)->GetRenderComponent().IsVisible());
    EXPECT_TRUE(game->GetCardStack(1)->GetRenderComponent().IsVisible());
    // The props take their holder's place and mirrored flag at a scene change; the scene's own
    // placement, which is not mirrored, clears the holder's flag and so the props'.
    m_firstCharacter.SetMirrored(true);
    m_firstCharacter.GetTransform().SetPosition(Vector3(1.5f, 0.0f, 2.0f));
    game->OnSceneChanged("SCENE_REVEAL");
    EXPECT_TRUE(game->GetCardStack(0)->GetAnimationComponent().IsMirrored());
    EXPECT_TRUE(game->GetChair(0)->GetAnimationComponent().IsMirrored());
    EXPECT_FALSE(game->GetCard(1)->GetAnimationComponent().IsMirrored());
    EXPECT_EQ(game->GetCard(0)->GetTransformation().GetTransform().GetPosition().x, 1.5f);
    game->ShowScene("SCENE_REVEAL");
    ASSERT_FALSE(m_firstCharacter.IsMirrored());
    for (KartenduellProp* prop : {static_cast<KartenduellProp*>(game->GetCard(0)), static_cast<KartenduellProp*>(game->GetChair(0))})
    {
        EXPECT_FALSE(prop->GetAnimationComponent().IsMirrored());
        EXPECT_EQ(prop->GetTransformation().GetTransform().GetPosition().x, m_firstCharacter.GetTransform().GetPosition().x);
    }

    // Up to player one's turn: the computer may lay first, 1 to 3 s into its turn.
    ASSERT_TRUE(RunUntil(*game, 40.0f, [&] {
        return StateOf(*game).rfind("AWAITING", 0) == 0 && game->GetCurrentPlayer() == &m_first;
    }));
    EXPECT_EQ(m_readyUps, 0) << "no look-away step against the computer";
    EXPECT_TRUE(game->GetCardHud()->IsVisible());
    EXPECT_EQ(Variable(*game->GetCardHud(), "isPlayer1Visible"), "true");

    // Outside 0 to 10 nothing is laid.
    for (const std::int32_t card : {-1, 11})
    {
        game->PlayCard(card);
        EXPECT_EQ(game->GetPlayerCard(0), -1) << card;
    }
    EXPECT_TRUE(m_log.Contains("is no card of the hand"));

    // "selectedCard:5" lays the card 4 (value 5): its face, its mark in the hand, the red card shown.
    SwfStandIn::FireExternalCall(game->GetCardHud()->GetMovie()->GetPlayer(), "selectedCard:5");
    EXPECT_EQ(game->GetPlayerCard(0), 4);
    EXPECT_NEAR(Face(*game, 0).x, 4.0f * 172.0f / 2048.0f, 1e-6f);
    EXPECT_EQ(Face(*game, 0).y, 0.0f);
    EXPECT_TRUE(game->GetCard(0)->GetRenderComponent().IsVisible());
    game->Update(FRAME);
    EXPECT_EQ(Variable(*game->GetCardHud(), "cardsPlayer1[4]"), "false");
    EXPECT_EQ(Variable(*game->GetCardHud(), "cardsPlayer1[3]"), "true");

    // The computer's turn, if still to come, takes 1 to 3 s; its hand loses the laid card.
    if (StateOf(*game) != "BOTH PLAYERS DONE")
    {
        ASSERT_TRUE(UntilState(*game, "AWAITING SECOND CARD"));
        float waited = 0.0f;
        ASSERT_TRUE(RunUntil(*game, 4.0f, [&] {
            waited += FRAME;
            return game->GetPlayerCard(1) >= 0;
        }));
        EXPECT_GE(waited, 1.0f);
        EXPECT_LE(waited, 3.0f + 2.0f * FRAME);
    }
    EXPECT_EQ(game->GetComputerHand().size(), 10u);
    const std::int32_t computerCard = game->GetPlayerCard(1);
    EXPECT_NEAR(Face(*game, 1).x, static_cast<float>(computerCard) * 172.0f / 2048.0f, 1e-6f);

    // The comparison scores at once, in the centre's view; the reveal follows 3.0 s later without a
    // ready-up and shows both.
    ASSERT_TRUE(UntilState(*game, "BOTH PLAYERS DONE"));
    EXPECT_EQ(game->GetCurrentSceneName(), String("SCENE_CENTER"));
    float waited = 0.0f;
    ASSERT_TRUE(RunUntil(*game, 5.0f, [&] {
        waited += FRAME;
        return StateOf(*game) == "REVEAL CARDS";
    }, false));
    EXPECT_NEAR(waited, 3.0f, 2.0f * FRAME);
    EXPECT_EQ(m_first.GetPoints(), 4 > computerCard ? 1 : 0);
    EXPECT_EQ(m_second.GetPoints(), computerCard > 4 ? 1 : 0);
    game->Update(FRAME);
    EXPECT_EQ(Variable(*game->GetRevealHud(), "cardPlayer1"), "5");
    EXPECT_EQ(Variable(*game->GetRevealHud(), "cardPlayer2"), std::to_string(computerCard + 1));
    EXPECT_EQ(m_readyUps, 0);

    // Released at Unload, once: a second Unload gives back nothing more.
    ShaderMaterial* red = game->GetCardMaterial(0);
    red->AddReference();
    const std::int32_t held = red->GetReferenceCount();
    game->Unload();
    EXPECT_EQ(game->GetCardMaterial(0), nullptr);
    const std::int32_t afterUnload = red->GetReferenceCount();
    EXPECT_LT(afterUnload, held);
    game->Unload();
    EXPECT_EQ(red->GetReferenceCount(), afterUnload);
    red->Release();
    game.reset();
    ServiceSlot<StaticMeshServices>::Install(nullptr);
}

// In the first-person view player one's stack is hidden and the cards are compared in the reveal's view.
TEST_F(KartenduellGameTest, InTheFirstPersonViewPlayerOnesStackHidesAndTheComparisonIsRevealed)
{
    Manager().SetFirstPersonView(true);
    std::unique_ptr<Game> game = Start(5, true);
    Manager().SetFirstPersonView(false);
    ASSERT_TRUE(game->IsFirstPersonView());
    EXPECT_FALSE(game->GetCardStack(0)->GetRenderComponent().IsVisible());
    EXPECT_TRUE(game->GetCardStack(1)->GetRenderComponent().IsVisible());
    ASSERT_TRUE(RunUntil(*game, 40.0f, [&] {
        return StateOf(*game).rfind("AWAITING", 0) == 0 && game->GetCurrentPlayer() == &m_first;
    }));
    SwfStandIn::FireExternalCall(game->GetCardHud()->GetMovie()->GetPlayer(), "selectedCard:5");
    ASSERT_TRUE(UntilState(*game, "BOTH PLAYERS DONE"));
    EXPECT_EQ(game->GetCurrentSceneName(), String("SCENE_REVEAL"));
}

// A player whose materials file lacks the card materials sees why every card shows one face, with
// logging off too.
TEST_F(KartenduellGameTest, MissingCardMaterialsAreSaidOnStandardError)
{
    const ScopedThreadsafeDeathTests threadsafe; // the lines on standard error are counted per process
    const SampleDataWithout data(kWithoutCardDefinitions);
    FileSystem::GetInstance()->AddShortcut("[PP]", data.Path().c_str());
    EXPECT_EXIT(
        {
            EnableLogToStandardError(false);
            const std::unique_ptr<Game> game = Start(7, false);
            std::fflush(stderr);
            std::filesystem::remove_all(data.Path()); // the child ends without running destructors
            std::_Exit(game->GetCardMaterial(0) == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "velmora: KartenduellMiniGame: no material RedCardMaterial.*\n"
                                      "velmora: KartenduellMiniGame: no material BlueCardMaterial");
    FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc").c_str());
}

TEST_F(KartenduellGameTest, TwoPeopleLookAwayDrawOnEqualCardsAndEndAtSixPointsWithoutAReaction)
{
    // Without the card materials' definitions neither card material exists: the faces are left alone.
    const SampleDataWithout data(kWithoutCardDefinitions);
    FileSystem::GetInstance()->AddShortcut("[PP]", data.Path().c_str());
    std::unique_ptr<Game> game = Start(7, false);
    FileSystem::GetInstance()->AddShortcut("[PP]", SampleDataPath("/DvdPc").c_str());
    EXPECT_EQ(game->GetCardMaterial(0), nullptr);
    EXPECT_EQ(game->GetCardMaterial(1), nullptr);
    EXPECT_TRUE(m_log.Contains("no material RedCardMaterial"));
    EXPECT_TRUE(m_log.Contains("no material BlueCardMaterial"));
    // The first chooser confirms the look-away step; the hand opens only for the chooser.
    ASSERT_TRUE(UntilState(*game, "LOOK AWAY ONE"));
    EXPECT_TRUE(game->IsReadyUpActive());
    Player* chooser = game->GetCurrentPlayer();
    ASSERT_TRUE(UntilState(*game, "AWAITING FIRST CARD"));
    EXPECT_EQ(game->GetCurrentPlayer(), chooser);
    game->Update(FRAME);
    EXPECT_EQ(Variable(*game->GetCardHud(), chooser == &m_first ? "isPlayer1Visible" : "isPlayer2Visible"), "true");
    EXPECT_EQ(Variable(*game->GetCardHud(), chooser == &m_first ? "isPlayer2Visible" : "isPlayer1Visible"), "false");

    // Equal cards: no point; both chosen after a look-away step each, both confirm before the reveal.
    m_readyUps = 0;
    game->PlayCard(6);
    ASSERT_TRUE(UntilState(*game, "AWAITING SECOND CARD"));
    EXPECT_NE(game->GetCurrentPlayer(), chooser);
    game->PlayCard(6);
    ASSERT_TRUE(UntilState(*game, "PLAYER REACTION"));
    EXPECT_EQ(game->GetRoundWinner(), nullptr);
    EXPECT_EQ(m_first.GetPoints(), 0);
    EXPECT_EQ(m_second.GetPoints(), 0);
    EXPECT_EQ(m_readyUps, 2) << "the second chooser's look-away step and the reveal's";
    EXPECT_TRUE(game->GetRevealHud()->IsVisible());
    ASSERT_TRUE(UntilState(*game, "NEXT ROUND"));
    EXPECT_FALSE(game->GetRevealHud()->IsVisible());

    // The next round begins with the other chooser; card 11 beats card 1 five times.
    ASSERT_TRUE(UntilState(*game, "AWAITING FIRST CARD"));
    EXPECT_NE(game->GetCurrentPlayer(), chooser);
    for (std::int32_t round = 0; round < 5; ++round)
        PlayRound(*game, 10 - round, round);
    EXPECT_EQ(m_first.GetPoints(), 5);
    EXPECT_EQ(StateOf(*game), "NEXT ROUND");
    // The sixth point ends the game right after its reveal.
    m_log.Clear();
    PlayRound(*game, 5, 0);
    EXPECT_EQ(m_first.GetPoints(), 6);
    EXPECT_EQ(StateOf(*game), "FINAL WIDESHOT");
    EXPECT_FALSE(game->GetRevealHud()->IsVisible());
    EXPECT_FALSE(game->GetCardHud()->IsVisible());
    for (const std::string& state : EnteredStates())
        EXPECT_NE(state, "PLAYER REACTION");
    EXPECT_EQ(game->GetWinner(), 0);
    EXPECT_TRUE(game->IsClearLead() == (m_second.GetPoints() == 0));
}

TEST_F(KartenduellGameTest, LevelScoresAfterElevenRoundsLeadToBlindTieBreakerRoundsUntilTheScoresDiffer)
{
    std::unique_ptr<Game> game = Start(11, false);
    // Five rounds each and one draw: 5 : 5 after eleven rounds.
    for (std::int32_t round = 0; round < 5; ++round)
        PlayRound(*game, 10 - round, round);
    for (std::int32_t round = 0; round < 5; ++round)
        PlayRound(*game, round, 10 - round);
    PlayRound(*game, 5, 5);
    // Round twelve has begun.
    ASSERT_EQ(game->GetRound(), 12);
    ASSERT_EQ(m_first.GetPoints(), 5);
    ASSERT_EQ(m_second.GetPoints(), 5);
    EXPECT_EQ(StateOf(*game), "NEXT ROUND");

    // Round twelve: the hands are full again but hidden, the tie-breaker message shows, values are drawn.
    ASSERT_TRUE(UntilState(*game, "AWAITING FIRST CARD"));
    EXPECT_EQ(Variable(*game->GetCardHud(), "isHidden"), "true");
    EXPECT_EQ(Variable(*game->GetCardHud(), "cardsPlayer1[5]"), "true");
    std::int32_t rounds = 12;
    for (; rounds < 40 && StateOf(*game) != "FINAL WIDESHOT"; ++rounds)
    {
        // Both click card 1, yet the laid values are random.
        PlayRound(*game, 0, 0);
        if (HasFatalFailure())
            return;
    }
    EXPECT_EQ(StateOf(*game), "FINAL WIDESHOT");
    EXPECT_NE(m_first.GetPoints(), m_second.GetPoints());
    EXPECT_EQ(std::abs(m_first.GetPoints() - m_second.GetPoints()), 1);
    EXPECT_LT(rounds, 40) << "a tie-breaker round draws equal values one time in eleven";
}
