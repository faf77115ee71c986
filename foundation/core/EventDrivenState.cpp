/*
 * Fills and searches a map from event names to states; looking up an event leaves the map
 * unchanged.
 */
#include "foundation/core/EventDrivenState.h"

EventDrivenState::EventDrivenState(const String& name, const Callback& enter, const UpdateCallback& update,
                                   const Callback& exit)
    : State(name, enter, update, exit, false)
{
}

void EventDrivenState::SetTransition(State* target, const String& event)
{
    if (!event.IsEmpty())
    {
        m_transitions[event] = target;
    }
}

State* EventDrivenState::NextState(const String& event)
{
    // find adds nothing for an unknown event, where operator[] would store a null target for it.
    const auto found = m_transitions.find(event);
    return found != m_transitions.end() ? found->second : nullptr;
}
