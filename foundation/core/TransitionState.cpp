/*
 * Passes straight through: built as automatic with an empty update callback, it offers its target
 * whatever the event.
 */
#include "foundation/core/TransitionState.h"

TransitionState::TransitionState(const String& name, const Callback& enter, const Callback& exit)
    : State(name, enter, UpdateCallback(), exit, true)
{
}

void TransitionState::SetTransition(State* target, const String& /*event*/)
{
    m_target = target;
}

State* TransitionState::NextState(const String& /*event*/)
{
    return m_target;
}
