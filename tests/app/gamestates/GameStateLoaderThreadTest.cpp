#include "data/serialization/Factory.h"
#include "foundation/core/BoundedWait.h"
#include "foundation/diagnostics/FatalError.h"
#include "tests/app/gamestates/GameStateStackFixture.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/HangingWork.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

using ::testing::ElementsAre;

namespace
{
// A state whose Load waits until the test opens the gate, and notes the name of the thread it ran on.
class GatedState final : public RecordingState
{
public:
    static inline std::promise<void>* gate = nullptr;
    static inline std::string loadThreadName;

    String GetName() const override { return "GatedState"; }

    void Load(GameStateParameters& parameters) override
    {
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof(name));
        loadThreadName = name;
        gate->get_future().wait();
        RecordingState::Load(parameters);
    }
};
FACTORY_REGISTER(GameState, GatedState);

class GameStateLoaderThreadTest : public GameStateStackTest
{
protected:
    GameStateLoaderThreadTest() { GatedState::gate = &gate; }
    ~GameStateLoaderThreadTest() override { GatedState::gate = nullptr; }

    std::promise<void> gate;
};

// The base fixture switches to inline running before its stack exists; this one needs a stack of its
// own made while threads are real.
TEST_F(GameStateLoaderThreadTest, WhileAStateLoadsOnTheLoaderThreadNoCommandRuns)
{
    ScopedThreadingMode threaded(ThreadingMode::Threaded);
    GameStateStack threadedStack;
    threadedStack.SetCameras(&cameras);
    threadedStack.QueuePush(new GameStateParameters("MenuState"));
    threadedStack.ProcessCommands(FRAME_TIME);
    while (threadedStack.IsPushPending())
        threadedStack.ProcessCommands(FRAME_TIME);
    GameState* menu = threadedStack.GetTop();

    threadedStack.QueuePush(new GameStateParameters("GatedState"));
    threadedStack.ProcessCommands(FRAME_TIME);
    threadedStack.QueuePop(menu);
    const std::int64_t before = clock.PerformanceCounter();
    EXPECT_FALSE(threadedStack.ProcessCommands(FRAME_TIME));
    EXPECT_EQ(clock.PerformanceCounter() - before, 15 * ManualClock::FREQUENCY / 1000);
    EXPECT_EQ(threadedStack.GetStateCount(), 1u);
    EXPECT_FALSE(mapper->IsEnabled());

    gate.set_value();
    // The pass that completes the push runs the pop queued behind it.
    while (threadedStack.IsPushPending())
        threadedStack.ProcessCommands(FRAME_TIME);

    EXPECT_EQ(GatedState::loadThreadName, "Loader");
    EXPECT_TRUE(mapper->IsEnabled());
    ASSERT_EQ(threadedStack.GetStateCount(), 1u);
    EXPECT_EQ(threadedStack.GetTop()->GetName().Compare("GatedState"), 0);
    EXPECT_THAT(Journal::Get().EntriesStartingWith("GatedState"),
                ElementsAre("GatedState.Initialize", "GatedState.Load", "GatedState.OnLoaded",
                            "GatedState.OnUncovered MenuState"));
}
} // namespace

namespace
{
TEST_F(GameStateLoaderThreadTest, WithLoadingOnTheThreadOffLoadRunsOnTheMainThreadInsideThePush)
{
    ScopedThreadingMode threaded(ThreadingMode::Threaded);
    GameStateStack threadedStack;
    threadedStack.SetLoadOnThread(false);
    threadedStack.QueuePush(new GameStateParameters("MenuState"));

    threadedStack.ProcessCommands(FRAME_TIME);
    threadedStack.ProcessCommands(FRAME_TIME);

    ASSERT_EQ(threadedStack.GetStateCount(), 1u);
    EXPECT_EQ(static_cast<RecordingState*>(threadedStack.GetTop())->GetLoadThread(), std::this_thread::get_id());
}
} // namespace

namespace
{
// A state whose Load never comes back: it hangs, or it ends the loader's thread without returning.
class HangingState final : public RecordingState
{
public:
    static inline HangingJob* job = nullptr;

    String GetName() const override { return "HangingState"; }
    void Load(GameStateParameters&) override { job->Run(nullptr); }
};
FACTORY_REGISTER(GameState, HangingState);

// A state whose Load returns only once the test lets it.
class SlowState final : public RecordingState
{
public:
    static inline std::atomic<bool> loading{false};
    static inline std::atomic<bool> letGo{false};

    String GetName() const override { return "SlowState"; }
    void Load(GameStateParameters&) override
    {
        loading.store(true);
        while (!letGo.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};
FACTORY_REGISTER(GameState, SlowState);

// Pushes the hanging state on a threaded stack of its own; returns once its Load runs.
void BeginHangingPush(GameStateStack& threadedStack, HangingJob& job)
{
    HangingState::job = &job;
    threadedStack.QueuePush(new GameStateParameters("HangingState"));
    threadedStack.ProcessCommands(1.0f / 60.0f);
    job.WaitUntilStarted();
}

// The loader's reports among the stack's log lines.
std::vector<std::string> LoaderReports(const CapturedLog& log)
{
    std::vector<std::string> reports;
    for (const std::string& message : log.Messages())
        if (message.rfind("GameStateStack: the loader", 0) == 0)
            reports.push_back(message);
    return reports;
}

// A slow load is waited for: past the limit the frames say once what they wait for and go on, and the
// state is pushed once its load returns.
TEST_F(GameStateLoaderThreadTest, ASlowLoadIsWaitedForWithOneLinePastTheLimit)
{
    ScopedThreadingMode threaded(ThreadingMode::Threaded);
    ScopedWaitLimit limit(5);
    CapturedLog log;
    SlowState::loading.store(false);
    SlowState::letGo.store(false);
    GameStateStack threadedStack;
    threadedStack.QueuePush(new GameStateParameters("SlowState"));
    threadedStack.ProcessCommands(FRAME_TIME);
    while (!SlowState::loading.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    for (int frame = 0; frame < 3; ++frame)
        threadedStack.ProcessCommands(FRAME_TIME);
    EXPECT_TRUE(threadedStack.IsPushPending());
    EXPECT_EQ(LoaderReports(log),
              std::vector<std::string>{"GameStateStack: the loader (SlowState): still waiting after 5 ms\n"});
    SlowState::letGo.store(true);
    for (int frame = 0; frame < 1000 && threadedStack.IsPushPending(); ++frame)
        threadedStack.ProcessCommands(FRAME_TIME);
    EXPECT_FALSE(threadedStack.IsPushPending());
    threadedStack.PopAllNow();
}

// The game cannot go on without the state it asked for: a load whose thread ended ends the program with
// a fatal error that names the state.
TEST_F(GameStateLoaderThreadTest, ALoadWhoseThreadEndedEndsTheGameWithAFatalError)
{
    ScopedThreadsafeDeathTests threadsafe;
    EXPECT_EXIT(
        {
            ScopedThreadingMode threaded(ThreadingMode::Threaded);
            HangingJob job(true);
            GameStateStack threadedStack;
            BeginHangingPush(threadedStack, job);
            for (;;)
                threadedStack.ProcessCommands(FRAME_TIME);
        },
        ::testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
        "GameStateStack: the loader \\(HangingState\\): the thread ended before the state had loaded\n"
        "(.|\n)*the state HangingState did not finish loading");
}

// At exit a load that still runs uses the managers that the exit stops next: past the limit the program
// ends with a fatal error that names the state.
TEST_F(GameStateLoaderThreadTest, ALoadThatHangsAtExitEndsTheGameWithAFatalError)
{
    ScopedThreadsafeDeathTests threadsafe;
    EXPECT_EXIT(
        {
            ScopedThreadingMode threaded(ThreadingMode::Threaded);
            ScopedWaitLimit limit(5);
            HangingJob job(false);
            GameStateStack threadedStack;
            BeginHangingPush(threadedStack, job);
            threadedStack.PopAllNow();
        },
        ::testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
        "GameStateStack: the loader: gave up waiting after 5 ms\n(.|\n)*"
        "The game cannot shut down: the state HangingState did not finish loading");
}

// A load whose thread ended inside it touches nothing any more: the exit goes on and leaves the
// half-built state behind.
TEST_F(GameStateLoaderThreadTest, ALoadWhoseThreadEndedHoldsUpNoExit)
{
    ScopedThreadingMode threaded(ThreadingMode::Threaded);
    CapturedLog log;
    HangingJob job(true);
    {
        GameStateStack threadedStack;
        threadedStack.SetLoadingIndicator(&loading);
        BeginHangingPush(threadedStack, job);
        EXPECT_FALSE(mapper->IsEnabled());
        threadedStack.PopAllNow();
        EXPECT_FALSE(threadedStack.IsPushPending());
        EXPECT_EQ(threadedStack.GetStateCount(), 0u);
        EXPECT_TRUE(mapper->IsEnabled());
        EXPECT_EQ(loading.GetLoadCount(), 1); // nothing draws after the exit
    } // the stack's end does not wait for the loader again
    EXPECT_THAT(LoaderReports(log),
                ElementsAre("GameStateStack: the loader: the thread ended before its job returned\n"));
}
} // namespace
