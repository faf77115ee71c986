#include "data/serialization/Factory.h"
#include "tests/app/gamestates/GameStateStackFixture.h"

#include <gmock/gmock.h>

#include <pthread.h>

#include <future>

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
