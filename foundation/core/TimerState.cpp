/*
 * Couples a state to a countdown: entry starts the timer, its expiry turns the state automatic,
 * and only then does NextState give the target.
 */
#include "foundation/core/TimerState.h"

TimerState::TimerState(const String& name, const Callback& enter, const UpdateCallback& update, const Callback& exit,
                       float duration)
    : State(name, enter, update, exit, false), m_duration(duration)
{
}

void TimerState::SetTransition(State* target, const String& /*event*/)
{
    m_target = target;
}

void TimerState::OnEnter()
{
    m_timer.Start(m_duration, String::kEmpty);
    State::OnEnter();
}

void TimerState::OnUpdate(float dt)
{
    m_timer.Update(dt);
    if (m_timer.IsExpired())
    {
        SetAutomatic(true);
    }
    State::OnUpdate(dt);
}

void TimerState::OnExit()
{
    State::OnExit();
    m_timer.Reset();
    // Without this a state entered again would still be automatic and could leave before its
    // countdown ran out.
    SetAutomatic(false);
}

State* TimerState::NextState(const String& /*event*/)
{
    return IsAutomatic() ? m_target : nullptr;
}
