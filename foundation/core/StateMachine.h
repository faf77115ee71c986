#pragma once

#include "foundation/core/BranchState.h"
#include "foundation/core/Delegate.h"
#include "foundation/core/EventDrivenState.h"
#include "foundation/core/State.h"
#include "foundation/core/TimerState.h"
#include "foundation/core/TransitionState.h"
#include "foundation/text/String.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// Event-driven control flow. The owner builds a graph of states once, enters the first with SetState
// and calls Update every frame; anyone may post named events in between. The machine owns its states.
// It takes no lock: building, posting and updating happen on one thread.
class StateMachine
{
public:
    using PostEventDelegate = Delegate<void, const String&>;

    // Transition steps one phase of Update takes at most. A graph whose automatic states lead round in
    // a circle, or whose callbacks keep posting events that lead round in a circle, would otherwise
    // never finish the frame; the phase stops with a log line and the frame goes on.
    static constexpr std::int32_t kMaxStepsPerPhase = 1024;

    StateMachine() = default;
    virtual ~StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    EventDrivenState* AddEventDrivenState(const String& name, const State::Callback& enter,
                                          const State::UpdateCallback& update, const State::Callback& exit);
    // The targets are states created before the branch.
    BranchState* AddBranchState(const String& name, const BranchState::Condition& condition, State* trueTarget,
                                State* falseTarget);
    TimerState* AddTimerState(const String& name, const State::Callback& enter, const State::UpdateCallback& update,
                              const State::Callback& exit, float duration);
    TransitionState* AddTransitionState(const String& name, const State::Callback& enter, const State::Callback& exit);

    // Makes the state current and enters it; the previous state is not exited. Requires a state.
    void SetState(State* state);
    State* GetCurrentState() const { return m_current; }

    // Queues the event name for the next Update.
    void PostEvent(const String& event);
    // A delegate bound to PostEvent of this machine, for other objects to keep copies of.
    PostEventDelegate& GetPostEventDelegate();

    // One frame; requires a current state:
    // 1. queued events, each offered to the state current when its turn comes; events posted by the
    //    callbacks of this phase are handled in it too;
    // 2. automatic states, asked with an empty event name while the current state is automatic, until
    //    one yields no next state; events posted here wait for the next Update;
    // 3. OnUpdate of the state that is current now.
    void Update(float dt);
    // One transition step with the event, bypassing the queue. Requires a current state.
    void HandleEvent(const String& event);

protected:
    // Told of every state about to be entered, before its enter callback: the event that took the
    // transition, empty for SetState and automatic states. A step of this port's own, which has no
    // screen: the transcript stands in for it (Transcript.h), and a minigame records there each state
    // it enters ("minigame enters ..."), as a player would see the game change on the screen. Enter
    // callbacks cannot tell it, since a state may have none, several states share one, and branch and
    // transition states pass on within the frame. Nothing in the game changes through this step.
    virtual void OnEnteringState(const String& /*event*/, const State& /*state*/) {}

private:
    // Logs the event, then exits the current state and enters its next state for the event, if any; the
    // current state changes after both callbacks. Returns whether the state changed. Requires a current
    // state.
    bool Step(const String& event);
    void HandleQueuedEvents();
    void PassAutomaticStates();

    template <typename Kind, typename... Arguments>
    Kind* Add(const Arguments&... arguments);

    State* m_current = nullptr;
    std::deque<String> m_events;
    std::vector<std::unique_ptr<State>> m_states;
    PostEventDelegate m_postEventDelegate;
};
