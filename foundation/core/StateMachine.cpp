/*
 * Drives a graph of states through one routine, Step, which serves queued events, direct
 * HandleEvent calls and automatic states alike. The Add methods build the graph and return plain
 * pointers that stay valid as long as the machine. SetState must come before Update or
 * HandleEvent, since both dereference the current state.
 */
#include "foundation/core/StateMachine.h"

#include "foundation/diagnostics/Log.h"

// The vector holds owning pointers, so its growth moves those and leaves the states, and the
// pointers handed out, in place.
template <typename Kind, typename... Arguments>
Kind* StateMachine::Add(const Arguments&... arguments)
{
    auto state = std::make_unique<Kind>(arguments...);
    Kind* added = state.get();
    m_states.push_back(std::move(state));
    return added;
}

EventDrivenState* StateMachine::AddEventDrivenState(const String& name, const State::Callback& enter,
                                                    const State::UpdateCallback& update, const State::Callback& exit)
{
    return Add<EventDrivenState>(name, enter, update, exit);
}

BranchState* StateMachine::AddBranchState(const String& name, const BranchState::Condition& condition,
                                          State* trueTarget, State* falseTarget)
{
    return Add<BranchState>(name, condition, trueTarget, falseTarget);
}

TimerState* StateMachine::AddTimerState(const String& name, const State::Callback& enter,
                                        const State::UpdateCallback& update, const State::Callback& exit,
                                        float duration)
{
    return Add<TimerState>(name, enter, update, exit, duration);
}

TransitionState* StateMachine::AddTransitionState(const String& name, const State::Callback& enter,
                                                  const State::Callback& exit)
{
    return Add<TransitionState>(name, enter, exit);
}

void StateMachine::SetState(State* state)
{
    m_current = state;
    OnEnteringState(String(), *m_current);
    m_current->OnEnter();
}

void StateMachine::PostEvent(const String& event)
{
    m_events.push_back(event);
}

StateMachine::PostEventDelegate& StateMachine::GetPostEventDelegate()
{
    if (!m_postEventDelegate.IsBound())
    {
        m_postEventDelegate = PostEventDelegate(this, &StateMachine::PostEvent);
    }
    return m_postEventDelegate;
}

void StateMachine::Update(float dt)
{
    HandleQueuedEvents();
    PassAutomaticStates();
    m_current->OnUpdate(dt);
}

void StateMachine::HandleEvent(const String& event)
{
    Step(event);
}

bool StateMachine::Step(const String& event)
{
    Log("Handling event: %s", event.GetCString());
    // Chosen before the exit callback runs, so that callback cannot change the target.
    State* next = m_current->NextState(event);
    if (next == nullptr)
    {
        return false;
    }
    m_current->OnExit();
    OnEnteringState(event, *next);
    next->OnEnter();
    // Assigned last, so both callbacks still see the old state through GetCurrentState, and a
    // SetState made inside them is overwritten here.
    m_current = next;
    return true;
}

void StateMachine::HandleQueuedEvents()
{
    std::int32_t steps = 0;
    while (!m_events.empty())
    {
        // Tested before the step, so nothing is dropped: of 1500 queued events, 1024 are handled
        // and 476 keep their order for the next Update.
        if (steps == kMaxStepsPerPhase)
        {
            Log("StateMachine::Update: %d events handled in one frame, %u left for the next (state %s)\n", steps,
                static_cast<unsigned>(m_events.size()), m_current->GetName().GetCString());
            return;
        }
        ++steps;
        // A copy, so that the name outlives whatever the step's callbacks do to the queue.
        const String event = m_events.front();
        Step(event);
        // A callback that runs Update itself can drain the queue, and pop_front on an empty deque
        // is undefined.
        if (m_events.empty())
        {
            return;
        }
        m_events.pop_front();
    }
}

void StateMachine::PassAutomaticStates()
{
    std::int32_t steps = 0;
    while (m_current->IsAutomatic())
    {
        if (steps == kMaxStepsPerPhase)
        {
            Log("StateMachine::Update: %d automatic steps in one frame, stopped in state %s\n", steps,
                m_current->GetName().GetCString());
            return;
        }
        ++steps;
        if (!Step(String::kEmpty))
        {
            Log("StateMachine::Update: automatic state %s has no next state\n", m_current->GetName().GetCString());
            // The state is still current and automatic, so without this return the loop would ask
            // it again up to the step limit.
            return;
        }
    }
}
