/*
 * Drives a state machine frame by frame and compares the callbacks it makes with an expected
 * trace. One Update first handles the queued events, then follows automatic transitions, and
 * finally updates the state that is current by then. The fixture gives the states it creates a
 * probe that writes to one shared trace; a test adds its states, links them with SetTransition,
 * and enters the first with Start. Where the trace cannot tell two paths apart, the captured log
 * does, since it names each event as it is handled.
 */
#include "foundation/core/StateMachine.h"

#include "tests/support/CapturedLog.h"

#include <gmock/gmock.h>

#include <deque>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The callbacks of one state: each call is written to the shared trace as "<name> enter",
// "<name> update" or "<name> exit". An enter may post an event to the machine.
struct Probe
{
    std::vector<std::string>* trace = nullptr;
    std::string name;
    StateMachine* machine = nullptr;
    const char* postOnEnter = nullptr;
    // Name of the state the machine reported while the enter callback ran, which shows when the
    // current state changes over.
    std::string currentDuringEnter;

    void Enter()
    {
        trace->push_back(name + " enter");
        // The current state is used without a null check, so the machine must have one whenever an
        // enter callback runs, including the one from the first SetState.
        currentDuringEnter = machine->GetCurrentState()->GetName().GetCString();
        if (postOnEnter != nullptr)
        {
            machine->PostEvent(postOnEnter);
        }
    }
    // The frame time is cut to a whole number to keep the trace readable: 0.5 is written as 0.
    void Update(float dt) { trace->push_back(name + " update " + std::to_string(static_cast<int>(dt))); }
    void Exit() { trace->push_back(name + " exit"); }

    // The callbacks hold the address of this probe, so it must not move or be destroyed while the
    // machine can still call it.
    State::Callback OnEnter() { return {this, &Probe::Enter}; }
    State::UpdateCallback OnUpdate() { return {this, &Probe::Update}; }
    State::Callback OnExit() { return {this, &Probe::Exit}; }
};

class StateMachineTest : public ::testing::Test
{
protected:
    Probe& MakeProbe(const char* name)
    {
        Probe& probe = probes.emplace_back();
        probe.trace = &trace;
        probe.name = name;
        probe.machine = &machine;
        return probe;
    }

    // The event in postOnEnter is posted again on each entry, which lets a test chain events or
    // build an endless cycle.
    EventDrivenState* AddEventDriven(const char* name, const char* postOnEnter = nullptr)
    {
        Probe& probe = MakeProbe(name);
        probe.postOnEnter = postOnEnter;
        return machine.AddEventDrivenState(name, probe.OnEnter(), probe.OnUpdate(), probe.OnExit());
    }

    // A transition state takes no update callback, so its probe only ever traces enter and exit.
    TransitionState* AddTransition(const char* name, const char* postOnEnter = nullptr)
    {
        Probe& probe = MakeProbe(name);
        probe.postOnEnter = postOnEnter;
        return machine.AddTransitionState(name, probe.OnEnter(), probe.OnExit());
    }

    TimerState* AddTimer(const char* name, float duration)
    {
        Probe& probe = MakeProbe(name);
        return machine.AddTimerState(name, probe.OnEnter(), probe.OnUpdate(), probe.OnExit(), duration);
    }

    // Enters the first state and forgets what that wrote to the trace.
    void Start(State* first)
    {
        // Clearing affects only the trace: an event posted by the first state's enter callback
        // stays queued.
        machine.SetState(first);
        trace.clear();
    }

    std::vector<std::string> trace;
    // A deque keeps its elements in place when it grows at the end. In a vector, growth could move
    // the probes and leave the callbacks with stale addresses.
    std::deque<Probe> probes;
    // Declared last and therefore destroyed first, while the probes its callbacks point to still
    // exist.
    StateMachine machine;
};

// A condition for branch states that a test can flip between frames.
struct Switch
{
    bool on = false;
    bool IsOn() { return on; }
};
}

TEST_F(StateMachineTest, QueuedEventsRunInOrderAndTheNewStateUpdatesInTheSameFrame)
{
    EventDrivenState* s1 = AddEventDriven("S1");
    EventDrivenState* s2 = AddEventDriven("S2");
    EventDrivenState* s3 = AddEventDriven("S3");
    s1->SetTransition(s2, "A");
    s2->SetTransition(s3, "B");
    Start(s1);

    // Starts capturing after Start, so the expected messages are those of the posted events alone.
    CapturedLog log;
    machine.PostEvent("A");
    machine.PostEvent("B");
    EXPECT_THAT(trace, IsEmpty()); // posting alone changes nothing
    machine.Update(1.0f);

    EXPECT_EQ(machine.GetCurrentState(), s3);
    // S2 is entered and left within the event phase and gets no update; only the state current at
    // the end of the frame does.
    EXPECT_THAT(trace, ElementsAre("S1 exit", "S2 enter", "S2 exit", "S3 enter", "S3 update 1"));
    EXPECT_THAT(log.Messages(),
                ElementsAre("Handling event: A", "Entering state: S2", "Handling event: B", "Entering state: S3"));
    // During the enter callback the machine still reports the state being left.
    EXPECT_EQ(probes[1].currentDuringEnter, "S1");
    EXPECT_EQ(probes[2].currentDuringEnter, "S2");
}

TEST_F(StateMachineTest, EachQueuedEventMeetsTheStateCurrentAtItsTurn)
{
    EventDrivenState* s1 = AddEventDriven("S1");
    EventDrivenState* s2 = AddEventDriven("S2");
    EventDrivenState* s3 = AddEventDriven("S3");
    s1->SetTransition(s2, "A");
    s2->SetTransition(s3, "B");
    Start(s1);

    // B means nothing to S1 and is dropped, not kept for S2.
    machine.PostEvent("B");
    machine.PostEvent("A");
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), s2);
    // If B had been kept, this second frame would move on to S3.
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), s2);
    EXPECT_THAT(trace, ElementsAre("S1 exit", "S2 enter", "S2 update 1", "S2 update 1"));
}

TEST_F(StateMachineTest, EventsPostedByEventCallbacksAreHandledInTheSameUpdateOthersWait)
{
    EventDrivenState* s1 = AddEventDriven("S1");
    EventDrivenState* s2 = AddEventDriven("S2", "B");
    TransitionState* t1 = AddTransition("T1");
    TransitionState* t2 = AddTransition("T2", "C");
    EventDrivenState* s3 = AddEventDriven("S3");
    EventDrivenState* s4 = AddEventDriven("S4");
    s1->SetTransition(s2, "A");
    s2->SetTransition(t1, "B");
    // A transition state leaves without waiting for an event, so the event name stays empty.
    t1->SetTransition(t2, String());
    t2->SetTransition(s3, String());
    s3->SetTransition(s4, "C");
    Start(s1);

    // S2's enter posts B, handled in the event phase. T2 is entered in the automatic phase, so the C
    // its enter posts waits for the next frame.
    machine.PostEvent("A");
    // A leads to S2, whose enter posts B; B leads to T1 while events are still being handled. The
    // automatic phase then passes through T1 and T2 to S3, which gets the update.
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), s3);
    EXPECT_THAT(trace, ElementsAre("S1 exit", "S2 enter", "S2 exit", "T1 enter", "T1 exit", "T2 enter", "T2 exit",
                                   "S3 enter", "S3 update 1"));

    trace.clear();
    machine.Update(2.0f);
    // C was posted before S3 was entered, but it is handled only now, with S3 current, and so
    // leads to S4.
    EXPECT_EQ(machine.GetCurrentState(), s4);
    EXPECT_THAT(trace, ElementsAre("S3 exit", "S4 enter", "S4 update 2"));
}

TEST_F(StateMachineTest, TransitionStateTakesAnyEventQueuedWhileItIsCurrent)
{
    EventDrivenState* s1 = AddEventDriven("S1");
    TransitionState* t = AddTransition("T");
    EventDrivenState* s2 = AddEventDriven("S2");
    s1->SetTransition(t, "A");
    t->SetTransition(s2, String());
    Start(s1);

    CapturedLog log;
    machine.PostEvent("A");
    machine.PostEvent("unrelated");
    // A makes T current, and the next queued event takes it on to S2 before the automatic phase
    // begins. The trace would be the same without that event, so the log is what proves it was
    // used.
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), s2);
    EXPECT_THAT(trace, ElementsAre("S1 exit", "T enter", "T exit", "S2 enter", "S2 update 1"));
    EXPECT_THAT(log.Messages(), ElementsAre("Handling event: A", "Entering state: T", "Handling event: unrelated",
                                            "Entering state: S2"));
}

TEST_F(StateMachineTest, BranchStatesChooseByTheirConditionInTheSameFrame)
{
    Switch condition;
    EventDrivenState* start = AddEventDriven("Start");
    EventDrivenState* yes = AddEventDriven("Yes");
    EventDrivenState* no = AddEventDriven("No");
    // The state for a true condition comes first, the one for false second. The condition is bound
    // by address and has to outlive the updates that evaluate it.
    BranchState* branch = machine.AddBranchState("Branch", BranchState::Condition(&condition, &Switch::IsOn), yes, no);
    start->SetTransition(branch, "go");
    yes->SetTransition(start, "back");
    no->SetTransition(start, "back");
    Start(start);

    machine.PostEvent("go");
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), no);

    condition.on = true;
    machine.PostEvent("back");
    machine.PostEvent("go");
    // Both events are handled in this frame: the first returns to Start, the second enters the
    // branch, which now sees the flipped switch and picks the other state.
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), yes);
    // The branch has no probe, so passing through it leaves no line between leaving Start and
    // entering the chosen state.
    EXPECT_THAT(trace, ElementsAre("Start exit", "No enter", "No update 1", "No exit", "Start enter", "Start exit",
                                   "Yes enter", "Yes update 1"));
}

TEST_F(StateMachineTest, TimerStateLeavesOneFrameAfterItsTimerPassesTheDuration)
{
    TimerState* wait = AddTimer("Wait", 2.0f);
    EventDrivenState* done = AddEventDriven("Done");
    wait->SetTransition(done, String());
    done->SetTransition(wait, "again");
    Start(wait);

    machine.Update(1.0f);
    machine.Update(1.0f);
    EXPECT_EQ(wait->GetTimer().GetElapsed(), 2.0f); // equal to the duration: not yet expired
    EXPECT_FALSE(wait->IsAutomatic());
    // The third frame brings the timer to 3, past the duration of 2. The automatic phase of this
    // frame has already run by then, so the state is not left before the next one.
    machine.Update(1.0f);
    EXPECT_TRUE(wait->IsAutomatic());
    EXPECT_EQ(machine.GetCurrentState(), wait);
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), done);
    EXPECT_THAT(trace, ElementsAre("Wait update 1", "Wait update 1", "Wait update 1", "Wait exit", "Done enter",
                                   "Done update 1"));
    // Once left, the state no longer counts as expired, even before it is entered again.
    EXPECT_FALSE(wait->IsAutomatic());

    // Entering again restarts the countdown; an event before expiry is dropped, any event after it
    // leaves as the automatic phase would.
    machine.PostEvent("again");
    // The event is handled before the update, so the timer already receives this frame's 0.5. The
    // next frame brings it to 1.5 and the one after to 2.5, which is past the duration.
    machine.Update(0.5f);
    machine.PostEvent("anything");
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), wait);
    EXPECT_EQ(wait->GetTimer().GetElapsed(), 1.5f);
    machine.Update(1.0f);
    EXPECT_TRUE(wait->IsAutomatic());
    machine.PostEvent("anything");
    trace.clear();
    CapturedLog log;
    // A frame of length zero still handles events and updates the state. The log shows that the
    // event caused the exit, not the automatic phase.
    machine.Update(0.0f);
    EXPECT_EQ(machine.GetCurrentState(), done);
    EXPECT_THAT(trace, ElementsAre("Wait exit", "Done enter", "Done update 0"));
    EXPECT_THAT(log.Messages(), ElementsAre("Handling event: anything", "Entering state: Done"));
}

TEST_F(StateMachineTest, AutomaticStateWithoutNextStateEndsTheAutomaticPhase)
{
    EventDrivenState* s1 = AddEventDriven("S1");
    // Gets no transition on purpose: the machine has to stay in it and log a message instead of
    // following a null state.
    TransitionState* dangling = AddTransition("Dangling");
    s1->SetTransition(dangling, "A");

    Start(s1);
    machine.PostEvent("A");
    CapturedLog log;
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), dangling);
    EXPECT_TRUE(log.Contains("StateMachine::Update: automatic state Dangling has no next state\n"));
}

TEST_F(StateMachineTest, CyclesAreCutAfterABoundedNumberOfStepsPerFrame)
{
    // An automatic cycle: T passes to B, whose condition sends it back to T.
    Switch always{true};
    TransitionState* t = AddTransition("T");
    // Both targets are T, so the cycle closes whatever the condition answers.
    BranchState* b = machine.AddBranchState("B", BranchState::Condition(&always, &Switch::IsOn), t, t);
    t->SetTransition(b, String());
    Start(t);
    {
        CapturedLog log;
        machine.Update(1.0f);
        // One round takes two steps, T to B and back, so after an even number such as 1024 the
        // machine is in T again.
        EXPECT_EQ(machine.GetCurrentState(), t);
        EXPECT_TRUE(log.Contains("StateMachine::Update: 1024 automatic steps in one frame, stopped in state T\n"));
    }

    // An event cycle: each enter posts the event that leads to the other state.
    EventDrivenState* ping = AddEventDriven("Ping", "go");
    EventDrivenState* pong = AddEventDriven("Pong", "back");
    ping->SetTransition(pong, "go");
    pong->SetTransition(ping, "back");
    // Entering Ping already queues "go", so the update below starts with one event, and each one
    // handled posts its successor.
    Start(ping);
    CapturedLog log;
    machine.Update(1.0f);
    // 1024 events are an even number of switches, which ends in Ping. Its last enter posted the
    // one event that is left over.
    EXPECT_EQ(machine.GetCurrentState(), ping);
    EXPECT_TRUE(
        log.Contains("StateMachine::Update: 1024 events handled in one frame, 1 left for the next (state Ping)\n"));
    // Hitting the limit does not cost the current state its update for this frame.
    EXPECT_EQ(trace.back(), "Ping update 1");
}

TEST_F(StateMachineTest, EventsPostedBeforeTheFirstStateWaitForItsFirstUpdate)
{
    EventDrivenState* s1 = AddEventDriven("S1");
    EventDrivenState* s2 = AddEventDriven("S2");
    s1->SetTransition(s2, "A");

    machine.PostEvent("A");
    // SetState does not touch the queue, so the event posted earlier is still waiting when the
    // first Update comes.
    Start(s1);
    EXPECT_EQ(machine.GetCurrentState(), s1);
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), s2);
}

TEST_F(StateMachineTest, SetStateEntersWithoutExitingAndHandleEventBypassesTheQueue)
{
    EventDrivenState* s1 = AddEventDriven("S1");
    EventDrivenState* s2 = AddEventDriven("S2");
    EventDrivenState* s3 = AddEventDriven("S3");
    s1->SetTransition(s2, "A");
    s2->SetTransition(s3, "A");
    Start(s1);

    machine.SetState(s2);
    // There is no "S1 exit": SetState skips the exit callback of the state it replaces.
    EXPECT_THAT(trace, ElementsAre("S2 enter"));

    // The delegate posts to the queue; HandleEvent acts at once and leaves the queue alone.
    StateMachine::PostEventDelegate post = machine.GetPostEventDelegate();
    // Repeated calls give the same delegate object, not a fresh one each time.
    EXPECT_EQ(&machine.GetPostEventDelegate(), &machine.GetPostEventDelegate());
    post("A");
    EXPECT_EQ(machine.GetCurrentState(), s2);
    machine.SetState(s1);
    // Moves from S1 to S2 at once, while the "A" posted through the delegate is still queued. The
    // Update below then handles that one from S2 and reaches S3.
    machine.HandleEvent("A");
    EXPECT_EQ(machine.GetCurrentState(), s2);
    machine.Update(1.0f);
    EXPECT_EQ(machine.GetCurrentState(), s3);
}

TEST(EventDrivenState, TransitionsNeedANameAndTheLastTargetOfANameWins)
{
    // Empty callbacks are allowed, and a state can be asked for its transitions without belonging
    // to a machine.
    EventDrivenState state("S", State::Callback(), State::UpdateCallback(), State::Callback());
    EventDrivenState first("First", State::Callback(), State::UpdateCallback(), State::Callback());
    EventDrivenState second("Second", State::Callback(), State::UpdateCallback(), State::Callback());

    state.SetTransition(&first, String());
    // A transition with an empty name is not recorded, so asking for the empty name finds nothing.
    EXPECT_EQ(state.NextState(String()), nullptr);
    state.SetTransition(&first, "go");
    state.SetTransition(&second, "go");
    EXPECT_EQ(state.NextState("go"), &second);
    // Event names are compared with regard to case.
    EXPECT_EQ(state.NextState("Go"), nullptr);
}
