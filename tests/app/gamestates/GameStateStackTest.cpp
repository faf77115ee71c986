/*
 * Drives the stack frame by frame with loading done inline and compares the journal, in order,
 * with the expected calls. Commands are only queued at first; ProcessCommands carries them out. A
 * push takes two passes: the first makes, initialises and loads the state, the second calls
 * OnLoaded and puts it on the stack. Input is off in between. Tests that need states in place use
 * PushNow, which also empties the journal.
 */
#include "tests/app/gamestates/GameStateStackFixture.h"
#include "data/serialization/Factory.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Transcript.h"
#include "tests/support/CapturedLog.h"
#include "tests/support/ThreadsafeDeathTests.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// A state that notes, as the factory makes it, whether input is on.
class InputWatchingState final : public RecordingState
{
public:
    // The check sits in the constructor because Initialize would come too late to show that input
    // was off before the state was made. The mapper is looked up under the name the fixture
    // registers, so this state can only be made while that fixture lives.
    InputWatchingState()
    {
        const bool on = InputController::GetInstance()->FindMapper("scripted")->IsEnabled();
        Journal::Get().Add(std::string("InputWatchingState made with input ") + (on ? "on" : "off"));
    }
    String GetName() const override { return "InputWatchingState"; }
};
FACTORY_REGISTER(GameState, InputWatchingState);

// One pass is enough, since the state is made in the first. The push is still pending when the
// test ends, and the fixture's PopAllNow abandons it.
TEST_F(GameStateStackTest, InputIsOffBeforeThePushedStateIsMade)
{
    Push("InputWatchingState");
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_THAT(Journal::Get().EntriesStartingWith("InputWatchingState made"),
                ElementsAre("InputWatchingState made with input off"));
}

TEST_F(GameStateStackTest, PushInitialisesAndLoadsInOneFrameAndPutsTheStateOnTopInTheNext)
{
    CapturedLog log;
    Push("MenuState");

    // Even with inline loading the finished state waits for the next pass: Load has run, yet the
    // stack is still empty.
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_THAT(Calls(), ElementsAre("MenuState.Initialize", "loading show 0.250000", "loading add 1.000000",
                                     "MenuState.Load"));
    EXPECT_EQ(stack.GetStateCount(), 0u);
    EXPECT_TRUE(stack.IsPushPending());
    EXPECT_FALSE(mapper->IsEnabled());
    EXPECT_THAT(log.Messages(), ElementsAre("GameStateStack: Pushing Gamestate (MenuState)"));

    Journal::Get().Clear();
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_THAT(Journal::Get().Entries(), ElementsAre("loading remove 1.000000", "loading hide 0.250000",
                                                      "MenuState.OnLoaded", "view MenuState:DefaultCamera|screen"));
    EXPECT_THAT(StateNames(), ElementsAre("MenuState"));
    EXPECT_FALSE(stack.IsPushPending());
    EXPECT_TRUE(mapper->IsEnabled());
    EXPECT_EQ(stack.GetTop()->GetStack(), &stack);
    EXPECT_EQ(loading.GetLoadCount(), 0);
}

// The second pass finishes MenuState and starts PlayState. MenuState then updates without the
// "top" mark although it is alone on the stack, because a push is pending. In the third pass
// PlayState covers it and gets the mark.
TEST_F(GameStateStackTest, TwoPushesCompleteInOrderOneFrameApartAndThePendingPushKeepsIsTopFalse)
{
    Push("MenuState");
    Push("PlayState");

    RunFrame();
    EXPECT_THAT(StateNames(), IsEmpty());

    Journal::Get().Clear();
    RunFrame();
    EXPECT_THAT(StateNames(), ElementsAre("MenuState"));
    EXPECT_THAT(Calls(), ElementsAre("loading remove 1.000000", "loading hide 0.250000", "MenuState.OnLoaded",
                                     "PlayState.Initialize", "loading show 0.250000", "loading add 1.000000",
                                     "PlayState.Load", "MenuState.Update", "MenuState.PrepareRender",
                                     "MenuState.Render"));
    // The pass that completed MenuState also began the next push, so input is off at the end of
    // this frame.
    EXPECT_FALSE(mapper->IsEnabled());

    Journal::Get().Clear();
    RunFrame();
    EXPECT_THAT(StateNames(), ElementsAre("MenuState", "PlayState"));
    EXPECT_THAT(Calls(), ElementsAre("loading remove 1.000000", "loading hide 0.250000", "PlayState.OnLoaded",
                                     "MenuState.OnCovered PlayState", "MenuState.Update", "PlayState.Update top",
                                     "MenuState.PrepareRender", "PlayState.PrepareRender", "PlayState.Render"));
    EXPECT_TRUE(mapper->IsEnabled());
}

TEST_F(GameStateStackTest, EveryStateUpdatesWithItsOwnCamerasInView)
{
    PushNow({"MenuState", "PlayState"});

    stack.Update(FRAME_TIME);

    // The raw entries are compared because Calls() leaves out views and camera updates. Each
    // state's view is set and its camera updated before its own Update, so a state never updates
    // with another's camera in view.
    EXPECT_THAT(Journal::Get().Entries(),
                ElementsAre("view MenuState:DefaultCamera|screen", "camera update MenuState:DefaultCamera|screen",
                            "MenuState.Update", "view PlayState:DefaultCamera|screen",
                            "camera update PlayState:DefaultCamera|screen", "PlayState.Update top"));
}

// The old state is shut down before the new one is initialised, which leaves the stack empty for
// one frame. Meanwhile the default camera is in view, hence the "view |default" entry.
TEST_F(GameStateStackTest, ReplacingTheTopByThePauseStatePopsAtOnceWithoutLoadingScreen)
{
    PushNow({"MenuState"});
    GameState* menu = stack.GetTop();

    stack.QueueReplace(new GameStateParameters("PauseState"), menu);
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_THAT(StateNames(), IsEmpty());
    stack.ProcessCommands(FRAME_TIME);

    EXPECT_THAT(StateNames(), ElementsAre("PauseState"));
    EXPECT_THAT(Calls(), ElementsAre("MenuState.Shutdown", "PauseState.Initialize", "PauseState.Load",
                                     "PauseState.OnLoaded"));
    EXPECT_THAT(Journal::Get().EntriesStartingWith("view"),
                ElementsAre("view |default", "view PauseState:DefaultCamera|screen"));
}

// States are popped from the top down: MenuState is uncovered by PlayState's pop before its own
// turn comes. It has no Update entry, since the pops run ahead of the first frame's updates.
TEST_F(GameStateStackTest, PopAllFollowedByAPushLeavesOnlyTheNewState)
{
    PushNow({"MenuState", "PlayState"});

    stack.QueuePopAll();
    Push("PauseState");
    RunFrame();
    RunFrame();

    EXPECT_THAT(StateNames(), ElementsAre("PauseState"));
    EXPECT_THAT(Journal::Get().EntriesStartingWith("MenuState"),
                ElementsAre("MenuState.OnUncovered PlayState", "MenuState.Shutdown"));
    EXPECT_EQ(cameras.GetLiveCount(), 3u); // the default camera and the pause state's two
}

// After each pop the state now on top is told which one went, even if it was on top before:
// PauseState hears of PlayState's removal from beneath it. The second pop of play no longer finds
// it and leaves no entry. All three commands run in one pass.
TEST_F(GameStateStackTest, PopsIgnoreStatesThatAreNotOnTheStackAndUncoverTheNewTop)
{
    PushNow({"MenuState", "PlayState", "PauseState"});
    GameState* play = stack.GetState(1);
    GameState* pause = stack.GetState(2);

    stack.QueuePop(play);
    stack.QueuePop(play);
    stack.QueuePop(pause);
    stack.ProcessCommands(FRAME_TIME);

    EXPECT_THAT(StateNames(), ElementsAre("MenuState"));
    EXPECT_THAT(Calls(), ElementsAre("PlayState.Shutdown", "PauseState.OnUncovered PlayState", "PauseState.Shutdown",
                                     "MenuState.OnUncovered PauseState"));
    EXPECT_EQ(Journal::Get().EntriesStartingWith("view").back(), "view MenuState:DefaultCamera|screen");
}

TEST_F(GameStateStackTest, ADeferredPopHappensInTheFrameAfterItsCommand)
{
    PushNow({"MenuState", "PlayState"});

    stack.QueueDeferredPop(stack.GetTop());
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_THAT(StateNames(), ElementsAre("MenuState", "PlayState"));
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_THAT(StateNames(), ElementsAre("MenuState"));
}

TEST_F(GameStateStackTest, PushingANameNoStateAnswersEndsTheProgramNamingIt)
{
    const ScopedThreadsafeDeathTests threadsafe;
    Push("MenuState");
    stack.ProcessCommands(FRAME_TIME);
    stack.ProcessCommands(FRAME_TIME);
    // Push only queues the name; the failure comes in ProcessCommands, which EXPECT_EXIT runs in a
    // child process. In the parent the command stays queued until the fixture's PopAllNow drops
    // it.
    Push("NoSuchState");
    EXPECT_EXIT(stack.ProcessCommands(FRAME_TIME), ::testing::ExitedWithCode(FATAL_ERROR_EXIT_CODE),
                "Factory: could not create\n\"NoSuchState\"");
}

// The pending state is shut down without OnLoaded; the loading screen is left as it is, since nothing
// draws after the exit.
TEST_F(GameStateStackTest, PopAllNowDropsQueuedCommandsAndAbandonsAPendingPush)
{
    PushNow({"MenuState"});
    Push("PlayState");
    stack.ProcessCommands(FRAME_TIME);
    // This command waits behind the pending PlayState and is dropped unstarted, so PauseState has
    // no entry below.
    Push("PauseState");

    stack.PopAllNow();

    EXPECT_THAT(StateNames(), IsEmpty());
    // The pending state goes first, then the stack. MenuState gets no OnUncovered, because
    // PlayState never lay on it.
    EXPECT_THAT(Calls(), ElementsAre("PlayState.Initialize", "loading show 0.250000", "loading add 1.000000",
                                     "PlayState.Load", "PlayState.Shutdown", "MenuState.Shutdown"));
    // The abandoned push had switched input off, so PopAllNow has to switch it on again. The one
    // camera left is the default one.
    EXPECT_TRUE(mapper->IsEnabled());
    EXPECT_EQ(cameras.GetLiveCount(), 1u);
}

// The quit request wins over the push queued before it: the handler is called once, its true
// becomes the pass's result, and MenuState is not even initialised.
TEST_F(GameStateStackTest, AQuitRequestHandsTheFrameToTheQuitHandler)
{
    struct Handler
    {
        bool Quit()
        {
            ++calls;
            return true;
        }
        int calls = 0;
    } handler;
    stack.SetQuitHandler(GameStateStack::QuitHandler(&handler, &Handler::Quit));
    Push("MenuState");
    stack.RequestQuit();

    EXPECT_TRUE(stack.ProcessCommands(FRAME_TIME));
    EXPECT_EQ(handler.calls, 1);
    EXPECT_THAT(Calls(), IsEmpty());
}
} // namespace

// The number at the start of a line is the one last given to SetFrame, not a count of passes: it
// is 0 for the push and 2 for everything later, though three more passes run. Parameter names are
// written in lower case, with mode ahead of startminigame although it was set second.
TEST_F(GameStateStackTest, TheTranscriptHearsOfEveryPushWithItsValuesTheLoadAndThePop)
{
    TranscriptWriter transcript("");
    auto* parameters = new GameStateParameters("MenuState");
    parameters->SetInt("startMinigame", 1);
    parameters->SetString("Mode", "Practice");
    stack.QueuePush(parameters);
    stack.ProcessCommands(FRAME_TIME);
    transcript.SetFrame(2);
    stack.ProcessCommands(FRAME_TIME);
    // Nothing is queued and nothing is loading in this pass, so it adds no line.
    stack.ProcessCommands(FRAME_TIME);
    stack.QueuePop(stack.GetTop());
    stack.ProcessCommands(FRAME_TIME);
    EXPECT_THAT(transcript.GetLines(),
                ElementsAre("0 state push MenuState mode=Practice startminigame=1", "2 state loaded MenuState",
                            "2 state pop MenuState"));
}
