#include "app/BuildStamp.h"
#include "app/GameApplication.h"
#include "app/GameOstrix.h"
#include "app/Launcher.h"
#include "app/services/AnimationServices.h"
#include "app/services/AudioServices.h"
#include "app/services/FlashServices.h"
#include "app/services/GameFlowServices.h"
#include "app/services/MiniGameServices.h"
#include "app/services/WorldServices.h"
#include "data/serialization/CastManager.h"
#include "data/xml/TextManager.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/core/ServiceSlot.h"
#include "foundation/diagnostics/FatalError.h"
#include "render/immediate/ImmediateRenderer.h"
#include "render/services/SceneServices.h"
#include "tests/app/EngineFixture.h"
#include "tests/support/HangingWork.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
// The Flash layer as far as frames see it: which frames ticked the movies and what dt the menu
// background was given.
class RecordingFlash : public FlashServices
{
public:
    void TickAll(float) override { tickedFrames.push_back(static_cast<std::int32_t>(backgroundTimes.size())); }
    void UpdateBackground(float dt) override
    {
        backgroundTimes.push_back(dt);
        if (onFrame)
            onFrame(static_cast<std::int32_t>(backgroundTimes.size()));
    }

    std::vector<std::int32_t> tickedFrames;
    std::vector<float> backgroundTimes;
    std::function<void(std::int32_t frame)> onFrame;
};

// Holds the asynchronous start-up phase at the music until the test releases it; records volumes.
class GatedAudio : public AudioServices
{
public:
    void CreateMusicManager(const char*) override
    {
        while (!released.load())
            std::this_thread::yield();
    }
    void SetChannelVolume(std::int32_t id, float volume) override { volumes.emplace_back(id, volume); }

    std::atomic<bool> released{false};
    std::vector<std::pair<std::int32_t, float>> volumes;
};

// Records, in order, every call through which the application starts or stops something in the
// subsystems above it. Installed in every service slot while it lives.
class RecordingServices : public AnimationServices,
                          public AudioServices,
                          public FlashServices,
                          public GameFlowServices,
                          public MiniGameServices,
                          public SceneServices,
                          public WorldServices
{
public:
    RecordingServices() { InstallIn(this); }
    ~RecordingServices() override { InstallIn(nullptr); }

    std::vector<std::string> Calls() const
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_calls;
    }

    void SetTaskDispatcher(AsyncTaskDispatcher* dispatcher) override
    {
        Record(dispatcher != nullptr ? "SetTaskDispatcher" : "ClearTaskDispatcher");
    }
    void InitializeSoundEngine(std::int32_t, std::int32_t) override { Record("InitializeSoundEngine"); }
    void CreateChannel(std::int32_t id) override { Record("CreateChannel " + std::to_string(id)); }
    void ReleaseChannel(std::int32_t id) override { Record("ReleaseChannel " + std::to_string(id)); }
    void ShutdownSoundEngine() override { Record("ShutdownSoundEngine"); }
    void CreateMusicManager(const char*) override { Record("CreateMusicManager"); }
    void DeleteMusicManager() override { Record("DeleteMusicManager"); }
    void CreateInterfaceSounds() override { Record("CreateInterfaceSounds"); }
    void DeleteInterfaceSounds() override { Record("DeleteInterfaceSounds"); }
    void StartVoiceApparatus() override { Record("StartVoiceApparatus"); }
    void ShutdownVoiceApparatus() override { Record("ShutdownVoiceApparatus"); }
    void CreateHeap() override { Record("CreateHeap"); }
    void DestroyHeap() override { Record("DestroyHeap"); }
    void InitializePlayer() override { Record("InitializePlayer"); }
    void ShutdownPlayer() override { Record("ShutdownPlayer"); }
    void LoadLoadingScreen(const char*, const char*) override { Record("LoadLoadingScreen"); }
    void ReleaseLoadingScreen() override { Record("ReleaseLoadingScreen"); }
    void InitializeBackground(float) override { Record("InitializeBackground"); }
    void ReleaseBackground() override { Record("ReleaseBackground"); }
    MessagePopup* CreatePopupBox() override
    {
        Record("CreatePopupBox");
        return nullptr;
    }
    void DeletePopupBox(MessagePopup*) override { Record("DeletePopupBox"); }
    void LoadSaveGame() override { Record("LoadSaveGame"); }
    void DiscardSaveGame() override { Record("DiscardSaveGame"); }
    void PreloadPauseMenu() override { Record("PreloadPauseMenu"); }
    void ReleasePauseMenu() override { Record("ReleasePauseMenu"); }
    void CreateFastForwardState() override { Record("CreateFastForwardState"); }
    void DeleteFastForwardState() override { Record("DeleteFastForwardState"); }
    void CreateAssetLoader() override { Record("CreateAssetLoader"); }
    void DeleteAssetLoader() override { Record("DeleteAssetLoader"); }
    void LoadMiniGames(const char*) override { Record("LoadMiniGames"); }
    void UnloadMiniGames() override { Record("UnloadMiniGames"); }
    void RegisterRenderStatesGroups() override { Record("RegisterRenderStatesGroups"); }
    void UnregisterRenderStatesGroups() override { Record("UnregisterRenderStatesGroups"); }
    void InitializeCameraManager() override { Record("InitializeCameraManager"); }
    void ShutdownCameraManager() override { Record("ShutdownCameraManager"); }
    void LoadMaterialDefinitions(const char*) override { Record("LoadMaterialDefinitions"); }
    void DeleteMaterialDefinitions() override { Record("DeleteMaterialDefinitions"); }

private:
    static void InstallIn(RecordingServices* services)
    {
        ServiceSlot<AnimationServices>::Install(services);
        ServiceSlot<AudioServices>::Install(services);
        ServiceSlot<FlashServices>::Install(services);
        ServiceSlot<GameFlowServices>::Install(services);
        ServiceSlot<MiniGameServices>::Install(services);
        ServiceSlot<SceneServices>::Install(services);
        ServiceSlot<WorldServices>::Install(services);
    }

    void Record(std::string call)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_calls.push_back(std::move(call));
    }

    mutable std::mutex m_lock;
    std::vector<std::string> m_calls;
};

// Where the application's start-up waits meet slow work, or work whose thread ends inside it: the
// first step of the start-up thread, or the music of the asynchronous phase.
class StartupStep
{
public:
    // Null: the step takes kSlowStep and returns.
    explicit StartupStep(HangingJob* leaving) : m_leaving(leaving) {}
    void Run()
    {
        if (m_leaving != nullptr)
            m_leaving->Run(nullptr);
        std::this_thread::sleep_for(kSlowStep);
    }

    // Far longer than the wait limit the cases set.
    static constexpr std::chrono::milliseconds kSlowStep{200};

private:
    HangingJob* m_leaving;
};

class SlowStartupScene : public SceneServices
{
public:
    explicit SlowStartupScene(StartupStep& step) : m_step(step) {}
    void InitializeCameraManager() override { m_step.Run(); }

private:
    StartupStep& m_step;
};

class SlowMusic : public AudioServices
{
public:
    explicit SlowMusic(StartupStep& step) : m_step(step) {}
    void CreateMusicManager(const char*) override { m_step.Run(); }

private:
    StartupStep& m_step;
};

// The game's data folder as far as start-up needs it: the current folder, a scratch one for the test,
// holds "DvdPc" with a text sheet of one row.
class GameDataFolder
{
public:
    GameDataFolder()
    {
        char pattern[] = "/tmp/velmora-game-data-XXXXXX";
        if (mkdtemp(pattern) != nullptr)
            m_folder = pattern;
        std::filesystem::create_directories(TextSheet().parent_path());
        std::ofstream(TextSheet(), std::ios::binary) << "200;Hallo\r\n";
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder);
    }
    ~GameDataFolder()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_folder);
    }

    std::filesystem::path TextSheet() const { return m_folder / "DvdPc" / "Common" / "Text" / "german.csv"; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previous;
};

class GameApplicationTest : public EngineFixture
{
protected:
    GameApplicationTest()
    {
        g_chosenDisplayMode = StoredDisplayMode{1280, 720, 60};
        ServiceSlot<FlashServices>::Install(&m_flash);
        ServiceSlot<AudioServices>::Install(&m_audio);
    }

    ~GameApplicationTest() override
    {
        m_audio.released = true;
        if (m_engine != nullptr)
            Stop();
        ServiceSlot<FlashServices>::Install(nullptr);
        ServiceSlot<AudioServices>::Install(nullptr);
        // The game holds its texts for the rest of the process; the next test loads them again.
        Singleton<TextManager>::GetInstance()->UnloadAll();
    }

    GameDataFolder m_data;
    RecordingFlash m_flash;
    GatedAudio m_audio;
    GameApplication m_game;
};

TEST_F(GameApplicationTest, ConfigurationComesFromTheChosenDisplayMode)
{
    g_chosenDisplayMode = StoredDisplayMode{1920, 1080, 50};
    EXPECT_STREQ(m_game.GetConfigXml(),
                 "<Config><Vantorel><Windows><BackBuffer width=\"1920\" height=\"1080\" refreshRate=\"50\" "
                 "fullScreen=\"true\" vSync=\"true\" format=\"R8G8B8A8\" antiAliasing=\"none\"/></Windows></Vantorel>"
                 "<Common><GameState name=\"StartupState\"/></Common></Config>");
    g_chosenDisplayMode = StoredDisplayMode{800, 600, 75};
    EXPECT_NE(std::string(m_game.GetConfigXml()).find("width=\"1920\""), std::string::npos) << "built once";
    EXPECT_STREQ(m_game.GetProjectPath(), "DvdPc\\");
    EXPECT_STREQ(m_game.GetShaderPath(), "DvdPc\\Common\\Shaders\\");
    EXPECT_STREQ(m_game.GetTitle(), "Velmora");
    EXPECT_EQ(m_game.GetWindowMode(), 2);
}

TEST_F(GameApplicationTest, StartsUpRunsFramesAndShutsDownInOrder)
{
    m_audio.released = true;
    CloseWindowsAfterFrames(5);
    StartWith(m_game);
    EXPECT_FALSE(m_engine->GetShowCursor());
    EXPECT_FALSE(m_engine->GetAllowSystemKeys());
    EXPECT_NE(CastManager::GetInstance(), nullptr);
    ASSERT_NE(GameOstrix::GetInstance(), nullptr);
    EXPECT_TRUE(GameOstrix::GetInstance()->GetEntries().empty());
    EXPECT_GE(GameOstrix::GetInstance()->GetEntries().capacity(), 4u) << "room for four entries from creation";
    EXPECT_NE(ImmediateRenderer::GetCurrent(), nullptr);
    m_engine->Run();
    EXPECT_EQ(m_engine->GetFrameCount(), 5u);
    Stop();

    std::vector<std::string> steps;
    for (const std::string& message : m_log.Messages())
        if ((message.rfind("Engine:", 0) == 0 || message.rfind("GameApplication:", 0) == 0 ||
             message.rfind("Starting", 0) == 0) &&
            message != "GameApplication: Init end")
            steps.push_back(message);
    EXPECT_THAT(steps,
                ElementsAre("GameApplication: Init start", "GameApplication: Initializing CastManager",
                            "GameApplication: Initializing Cheats", "GameApplication: Registering game input mapper",
                            "GameApplication: Adding default renderer",
                            "GameApplication: Registering render states groups",
                            "GameApplication: Initializing SoundEngine", "Starting into StartupState\n",
                            "Starting gamestate StartupState\n", "GameApplication: Exit start", "GameApplication: Deinitializing CastManager",
                            "GameApplication: Unregistering render states groups",
                            "GameApplication: Deleting task dispatcher", "GameApplication: Deleting default renderer",
                            "GameApplication: Unregistering game input mapper",
                            "GameApplication: Deinitializing SoundEngine", "GameApplication: Exit end"));
    EXPECT_TRUE(m_log.Contains("name: StartupState")) << "the start state's parameters are logged";
    EXPECT_TRUE(m_log.Contains(std::string("Built On:       ") + BuildStamp::GetMachine() + "\n"))
        << "the stamp field as it stands, also unstamped";
    EXPECT_THAT(m_audio.volumes, ElementsAre(std::pair{0, 0.8f}, std::pair{1, 0.8f}, std::pair{2, 0.5f}, std::pair{3, 0.8f}));
    EXPECT_EQ(CastManager::GetInstance(), nullptr);
    EXPECT_EQ(GameOstrix::GetInstance(), nullptr);
    EXPECT_EQ(ImmediateRenderer::GetCurrent(), nullptr);
}

// A cast file may create casts anywhere (a dynamic cast at any path): exit tears them all down.
TEST_F(GameApplicationTest, ExitTearsDownCastsWhateverTheirPaths)
{
    m_audio.released = true;
    CloseWindowsAfterFrames(1);
    StartWith(m_game);
    CastManager::GetInstance()->GetOrCreateCast("Stage/Props/Lamps", 0);
    m_engine->Run();
    Stop();
    EXPECT_EQ(CastManager::GetInstance(), nullptr);
}

// Every start has its stop, exactly once, and the stops run in the exit's order: the states and what
// only they use first, the sound engine and the save data last.
TEST_F(GameApplicationTest, ExitStopsEveryStartedStepOnceInTheExitsOrder)
{
    const std::set<std::string> starts = {
        "SetTaskDispatcher",     "RegisterRenderStatesGroups", "InitializeCameraManager", "LoadMaterialDefinitions",
        "InitializeBackground",  "LoadLoadingScreen",          "CreateAssetLoader",       "InitializeSoundEngine",
        "CreateChannel 1",       "CreateChannel 2",            "CreateChannel 3",         "CreateMusicManager",
        "CreateInterfaceSounds", "CreateHeap",                 "InitializePlayer",        "StartVoiceApparatus",
        "CreatePopupBox",        "LoadMiniGames",              "LoadSaveGame",            "PreloadPauseMenu",
        "CreateFastForwardState",
    };
    RecordingServices services;
    CloseWindowsAfterFrames(3);
    StartWith(m_game);
    m_engine->Run();
    Stop();

    std::set<std::string> started;
    std::vector<std::string> stops;
    int groupRegistrations = 0;
    for (const std::string& call : services.Calls())
    {
        if (starts.count(call) == 0)
            stops.push_back(call);
        else if (call == "RegisterRenderStatesGroups")
            ++groupRegistrations;
        else
            EXPECT_TRUE(started.insert(call).second) << call << " started twice";
    }
    // The asynchronous phase registers the render-states groups a second time, which changes nothing.
    EXPECT_EQ(groupRegistrations, 2);
    started.insert("RegisterRenderStatesGroups");
    EXPECT_EQ(started, starts);
    EXPECT_THAT(stops, ElementsAre("UnloadMiniGames", "DeleteFastForwardState", "ShutdownCameraManager",
                                   "ReleasePauseMenu", "DeletePopupBox", "ShutdownVoiceApparatus",
                                   "UnregisterRenderStatesGroups", "ReleaseLoadingScreen", "ReleaseBackground",
                                   "DeleteMusicManager", "DeleteInterfaceSounds", "DeleteMaterialDefinitions",
                                   "ShutdownPlayer", "DestroyHeap", "ClearTaskDispatcher", "DeleteAssetLoader",
                                   "ReleaseChannel 1", "ReleaseChannel 2", "ShutdownSoundEngine",
                                   "DiscardSaveGame"));
}

TEST_F(GameApplicationTest, WithoutItsTextSheetTheGameEndsWithAClearMessage)
{
    std::filesystem::remove(m_data.TextSheet());
    m_audio.released = true;
    // Run in a fresh process: a forked one would inherit whatever threads earlier tests left waiting.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            CloseWindowsAfterFrames(5);
            StartWith(m_game);
            m_engine->Run();
            Stop(); // waits for the asynchronous phase, which reads the texts
            std::exit(0);
        },
        ::testing::ExitedWithCode(226),
        "velmora: Couldn't load text sheet 'DvdPc/Common/Text/german\\.csv'!\n"
        "Fatal Error: The game's texts could not be read from \"\\[PP\\]/Common/Text/german.csv\"\\. Start the game in the "
        "folder that holds its data folder \"DvdPc\"\\.");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(GameApplicationTest, TheFlashLayerJoinsOnlyAfterTheAsynchronousPhase)
{
    StartWith(m_game);
    // A frame that finds the start state still loading sleeps on the test's clock as well. The game
    // pauses only after a frame that ended with the state loaded: that frame, whose length is the step
    // the pausing frame is given, slept for no load.
    bool previousFrameEndedLoaded = false;
    m_flash.onFrame = [this, &previousFrameEndedLoaded](std::int32_t frame) {
        m_clock.AdvanceMilliseconds(20);
        if (frame == 3)
            m_audio.released = true;
        if (m_game.IsPaused())
            m_game.RequestQuit();
        else if (m_game.IsInitialised() && m_flash.tickedFrames.size() >= 2 && previousFrameEndedLoaded)
            m_game.SetPaused(true);
        previousFrameEndedLoaded = !m_game.GetGameStateStack().IsPushPending();
    };
    m_engine->Run();

    ASSERT_GE(m_flash.tickedFrames.size(), 2u);
    EXPECT_GT(m_flash.tickedFrames.front(), 3) << "no Flash tick before the asynchronous phase has finished";
    const std::size_t frames = m_flash.backgroundTimes.size();
    EXPECT_FLOAT_EQ(m_flash.backgroundTimes[frames - 2], 0.02f);
    EXPECT_EQ(m_flash.backgroundTimes[frames - 1], 0.0f) << "paused frames run with dt 0";
    EXPECT_TRUE(m_game.WantsQuit());
}

// A start-up that takes longer than any wait limit, on the start-up thread or in the asynchronous
// phase, is waited for: the game starts late. One whose thread ends inside it ends the game with a fatal
// error (it never finished). Each case runs in a process of its own, as a failed start ends it.
TEST_F(GameApplicationTest, ASlowStartUpIsWaitedForAndOneWhoseThreadEndsIsFatal)
{
    struct Case
    {
        bool leaves;
        bool inAsynchronousPhase;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    ScopedThreadsafeDeathTests threadsafe;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(::testing::Message() << "leaves " << test.leaves << ", asynchronous " << test.inAsynchronousPhase);
        const auto run = [&] {
            HangingJob job(true);
            StartupStep step(test.leaves ? &job : nullptr);
            SlowStartupScene scene(step);
            SlowMusic music(step);
            if (test.inAsynchronousPhase)
                ServiceSlot<AudioServices>::Install(&music);
            else
                ServiceSlot<SceneServices>::Install(&scene);
            m_audio.released = true;
            ScopedWaitLimit limit(5);
            // Quits once the first state is on the stack: a quit while its load still runs would meet the
            // short wait limit at exit, however loaded the machine is.
            m_flash.onFrame = [this](std::int32_t) {
                if (m_game.IsInitialised() && !m_game.GetGameStateStack().IsPushPending())
                    m_game.RequestQuit();
            };
            StartWith(m_game);
            m_engine->Run();
            Stop();
            std::exit(m_game.IsInitialised() ? 0 : 1);
        };
        if (test.leaves)
            EXPECT_EXIT(run(), ::testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                        "The game cannot start: its start-up did not finish");
        else
            EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
    }
}

// A quit before the asynchronous phase has finished waits for it however long it takes, then stops
// everything the phase started.
TEST_F(GameApplicationTest, AnExitDuringASlowAsynchronousPhaseWaitsForIt)
{
    ScopedThreadsafeDeathTests threadsafe;
    EXPECT_EXIT(
        {
            RecordingServices services;
            ServiceSlot<AudioServices>::Install(&m_audio);
            CloseWindowsAfterFrames(2); // the gated music holds the phase
            StartWith(m_game);
            m_engine->Run();
            ScopedWaitLimit limit(5);
            std::thread release([this] {
                std::this_thread::sleep_for(StartupStep::kSlowStep);
                m_audio.released = true;
            });
            Stop();
            release.join();
            const std::vector<std::string> calls = services.Calls();
            std::exit(std::find(calls.begin(), calls.end(), "DiscardSaveGame") != calls.end() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
} // namespace
