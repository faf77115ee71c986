// A minigame's loading after its data (Initialize, Init on the minigame's worker) and its teardown (Exit),
// inline and on real threads.
#include "data/serialization/Cast.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/Semaphore.h"
#include "tests/input/mappers/RecordingGameMapper.h"
#include "tests/minigames/framework/quiz/QuizFixture.h"
#include "tools/sampleminigames/SampleActionMiniGame.h"
#include "tools/sampleminigames/SampleCardProp.h"
#include "tests/minigames/framework/samples/SampleGameFixture.h"
#include "tests/support/HeldUntilReport.h"
#include "tests/support/SampleData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace
{
constexpr const char* kLifecycleGame = "SampleAction01MiniGame";

// The sample game whose content loading (a step of Init, on the game's worker) holds until the test
// opens the gate; it notes whether what Exit deletes was still there when it went on.
class HeldContentGame final : public SampleActionMiniGame
{
public:
    HeldContentGame() : SampleActionMiniGame(kLifecycleGame) {}

    void LoadContent() override
    {
        entered.Release();
        gate.Wait();
        hudKeptWhileHeld = !GetHudElements().empty() && GetInfo() != nullptr;
        SampleActionMiniGame::LoadContent();
    }

    Semaphore entered{0};
    Semaphore gate{0};
    bool hudKeptWhileHeld = false;
};

// Notes the game's run state when a message is logged, and passes every message on to the sink before.
class RunStateAtMessage final : private LogSink
{
public:
    RunStateAtMessage(const MiniGame& game, std::string message)
        : m_game(game), m_message(std::move(message)), m_previous(SetLogSink(this))
    {
    }
    ~RunStateAtMessage() override { SetLogSink(m_previous); }
    RunStateAtMessage(const RunStateAtMessage&) = delete;
    RunStateAtMessage& operator=(const RunStateAtMessage&) = delete;

    // -1 until the message has been logged.
    MiniGameRunState runState = -1;

private:
    void Write(const char* message) override
    {
        if (m_message == message)
            runState = m_game.GetRunState();
        if (m_previous != nullptr)
            m_previous->Write(message);
    }

    const MiniGame& m_game;
    std::string m_message;
    LogSink* m_previous;
};

// A sample game with quiz records in the save data.
class MiniGameLifecycleTest : public SampleGameFixture
{
protected:
    MiniGameLifecycleTest() { m_quizSave.entries[kLifecycleGame].aborted = true; }

    std::unique_ptr<MiniGame> Load()
    {
        std::unique_ptr<MiniGame> game = Create(kLifecycleGame);
        LoadSampleData(*game);
        return game;
    }

    static void LoadSampleData(MiniGame& game)
    {
        EXPECT_TRUE(game.LoadData(kLifecycleGame, String(TestDataPath("/MiniGames/SampleAction01MiniGame").c_str()), 1));
    }

    // The position of the message in the log; -1 when missing.
    std::ptrdiff_t Position(const std::string& message) const
    {
        const std::vector<std::string> messages = m_log.Messages();
        const auto found = std::find(messages.begin(), messages.end(), message);
        return found != messages.end() ? found - messages.begin() : -1;
    }

    // What Exit leaves: the world reusable for the next minigame, nothing of the game in the casts.
    void ExpectTornDown(const MiniGame& game)
    {
        EXPECT_EQ(game.GetRunState(), MiniGame::RUN_STATE_EXITED);
        EXPECT_TRUE(game.GetHudElements().empty());
        EXPECT_EQ(game.GetInfo(), nullptr);
        EXPECT_EQ(CastManager::GetInstance()->FindCast("MiniGame"), nullptr);
        EXPECT_FALSE(m_moderator.IsStateGraphEnabled());
        for (const Character* character : {&m_firstCharacter, &m_secondCharacter, &m_moderator})
            EXPECT_EQ(character->GetAnimationCount(), 0);
        EXPECT_EQ(m_first.GetHudPanel(), nullptr);
        EXPECT_FALSE(m_second.IsActionPending());
        EXPECT_FALSE(m_quizSave.entries[kLifecycleGame].aborted);
        EXPECT_EQ(m_quizSave.saves, 1);
        // Init's last line may follow the hand-over, and so the first lines of Exit on a real worker.
        EXPECT_GE(Position("Init finished."), 0);
        std::ptrdiff_t previous = -1;
        for (const char* message : {"Exiting mini game 'SampleAction01MiniGame'", "Exit called.", "Exit finished.",
                                    "ExitAsync finished."})
        {
            const std::ptrdiff_t position = Position(message);
            EXPECT_GT(position, previous) << message;
            previous = position;
        }
    }

    QuizSaveData m_quizSave;
};
} // namespace

TEST_F(MiniGameLifecycleTest, InlineLoadingPreparesThePlayersAndExitLeavesTheWorldReusable)
{
    struct Case
    {
        bool secondIsComputer;
        std::int32_t firstCursor;
        std::int32_t secondCursor;
    };
    for (const Case& test : {Case{true, 0, 0}, Case{false, 1, 2}})
    {
        SCOPED_TRACE(test.secondIsComputer ? "against the computer" : "two humans");
        const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
        m_log.Clear();
        m_quizSave.saves = 0;
        m_second.SetComputer(test.secondIsComputer);
        m_first.SetPoints(5);
        m_second.SetPoints(7);
        std::unique_ptr<MiniGame> game = Load();

        {
            const RunStateAtMessage finished(*game, "Init finished.");
            game->Initialize(nullptr);
            EXPECT_EQ(finished.runState, MiniGame::RUN_STATE_INITIALIZED) << "handed over before the last line";
        }
        EXPECT_EQ(game->GetRunState(), MiniGame::RUN_STATE_INITIALIZED);
        EXPECT_LT(Position("Initializing mini game 'SampleAction01MiniGame'"), Position("Init called."));
        EXPECT_LT(Position("Init called."), Position("Init finished."));
        EXPECT_EQ(m_first.GetPoints(), 0);
        EXPECT_EQ(m_second.GetPoints(), 0);
        EXPECT_EQ(m_first.GetCursorType(), test.firstCursor);
        EXPECT_EQ(m_second.GetCursorType(), test.secondCursor);
        EXPECT_TRUE(m_first.IsHuman());
        EXPECT_EQ(m_second.IsHuman(), !test.secondIsComputer);
        EXPECT_TRUE(m_moderator.IsStateGraphEnabled());
        ASSERT_NE(game->GetAudience(), nullptr);
        ASSERT_NE(game->GetHudPlayer(0), nullptr);
        EXPECT_EQ(m_first.GetHudPanel(), game->GetHudPlayer(0));
        EXPECT_NE(game->GetReadyUpHud(), nullptr);
        EXPECT_GT(m_firstCharacter.GetAnimationCount(), 0);
        // The game's own data: its scene and its game objects, loaded by Init.
        EXPECT_NE(game->GetScene("SCENE_SampleAction01MiniGame"), game->GetDefaultScene());
        ASSERT_NE(game->GetGameObjectsCast(), nullptr);
        const CastMember* card = game->GetGameObjectsCast()->FindMember("Card");
        ASSERT_NE(card, nullptr);
        auto* prop = dynamic_cast<SampleCardProp*>(card->GetObject());
        ASSERT_NE(prop, nullptr);
        EXPECT_TRUE(prop->Mesh().IsLoaded());
        EXPECT_TRUE(prop->Animation().IsLoaded());
        EXPECT_TRUE(prop->Shadow().IsLoaded());
        EXPECT_FLOAT_EQ(prop->Shadow().GetStickiness(), 0.75f);

        // A few frames into the game, with an action wait left open.
        game->Start();
        game->PrepareFirstFrame();
        game->StartIntro();
        game->Update(0.0f);
        Frame(*game);
        m_second.SetActionCallback(Player::ActionCallback());

        m_quizSave.entries[kLifecycleGame].aborted = true;
        game->Exit();
        ExpectTornDown(*game);
    }
}

TEST_F(MiniGameLifecycleTest, ExitDuringInitOnItsWorkerWaitsForItAndFinishes)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    std::unique_ptr<MiniGame> game = Load();
    // The main thread draws while the worker loads: the shared generator keeps its sequence per thread.
    game->Initialize(nullptr);
    EXPECT_NE(game->GetRunState(), 0);
    for (std::int32_t draw = 0; draw < 100; ++draw)
        g_randomGenerator->GetInt(0, 100);

    game->Exit();
    ExpectTornDown(*game);
}

// Leaving a game whose loading takes past the wait limit: Exit reports once and waits for Init, and
// tears down only after Init has ended, so nothing Init still uses is freed under its worker.
TEST_F(MiniGameLifecycleTest, ExitDuringALongInitReportsOnceAndWaitsForItBeforeTearingDown)
{
    const ScopedThreadingMode threaded(ThreadingMode::Threaded);
    auto game = std::make_unique<HeldContentGame>();
    LoadSampleData(*game);
    game->Initialize(nullptr);
    game->entered.Wait();
    {
        const ScopedWaitLimit limit(20);
        const HeldUntilReport held(m_log, "MiniGame::Exit: Init", [] {}, [&] { game->gate.Release(); });
        game->Exit();
    }
    EXPECT_TRUE(game->hudKeptWhileHeld);
    const std::string report = "MiniGame::Exit: Init: still waiting after 20 ms\n";
    const std::vector<std::string> messages = m_log.Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), report), 1);
    EXPECT_LT(Position(report), Position("Init finished."));
    ExpectTornDown(*game);
}

TEST_F(MiniGameLifecycleTest, InitializeStartsTheGameMappersPointerFromItsDefaults)
{
    const RecordingGameMapper::Scope mapper;
    const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
    std::unique_ptr<MiniGame> game = Load();
    game->Initialize(nullptr);
    EXPECT_EQ(mapper.Get().pointerSpeeds, (std::vector<std::array<float, 2>>{{0.5f, 0.5f}}));
    EXPECT_EQ(mapper.Get().cursorDynamics, (std::vector<std::array<float, 3>>{{1.0f, 2.0f, 0.5f}}));
    game->Exit();
}

// A player ends a game with either of its models shown: Exit unloads both, so that neither keeps the
// game's clips or its queues' clock for the next game.
TEST_F(MiniGameLifecycleTest, ExitUnloadsBothModelsOfAPlayer)
{
    const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
    Character arms("HipGuy", "[CHARP]/ArmsMale/ArmsMale.gr2", "Default");
    Player armed(&m_firstCharacter, &arms, 0);
    Manager().SetPlayers(&armed, &m_second);
    std::unique_ptr<MiniGame> game = Load();
    game->Initialize(nullptr);
    ASSERT_GT(m_firstCharacter.GetAnimationCount(), 0);
    armed.SetArmsActive(true);
    game->Exit();
    EXPECT_EQ(m_firstCharacter.GetAnimationCount(), 0);
    EXPECT_EQ(arms.GetAnimationCount(), 0);
    Manager().SetPlayers(&m_first, &m_second);
}

// A minigame deleted without its exit (the program closed mid-game) takes the panels it made back from the
// players, who outlive it.
TEST_F(MiniGameLifecycleTest, DeletedWithoutExitItTakesItsPanelsBackFromThePlayers)
{
    const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
    std::unique_ptr<MiniGame> game = Load();
    game->Initialize(nullptr);
    ASSERT_EQ(m_first.GetHudPanel(), game->GetHudPlayer(0));
    ASSERT_EQ(m_second.GetHudPanel(), game->GetHudPlayer(1));
    game.reset();
    EXPECT_EQ(m_first.GetHudPanel(), nullptr);
    EXPECT_EQ(m_second.GetHudPanel(), nullptr);
}

// The studio screen texture is shared (the stage's text walls hold it too): a game that goes, by its exit
// or deleted without it, drops only its own count, and the picture stays for the other holders.
TEST_F(MiniGameLifecycleTest, AGameThatGoesDropsItsCountOfTheScreenTextureAndLeavesThePicture)
{
    const ScopedThreadingMode inlineMode(ThreadingMode::Inline);
    for (const bool exits : {true, false})
    {
        SCOPED_TRACE(exits ? "exit" : "deleted without exit");
        std::unique_ptr<MiniGame> game = Load();
        game->Initialize(nullptr);
        TextureBase<TextureImpl>* screen = game->GetScreenTexture();
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetImpl(), nullptr);
        screen->AddReference();
        const std::int32_t held = screen->GetReferenceCount();
        if (exits)
            game->Exit();
        game.reset();
        EXPECT_EQ(screen->GetReferenceCount(), held - 1);
        EXPECT_NE(screen->GetImpl(), nullptr);
        screen->Release();
    }
}
