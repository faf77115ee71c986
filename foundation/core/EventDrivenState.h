#pragma once

#include "foundation/core/State.h"

#include <map>

// A state left only through events: each event name maps to the state it leads to.
class EventDrivenState final : public State
{
public:
    EventDrivenState(const String& name, const Callback& enter, const UpdateCallback& update, const Callback& exit);

    // Maps a non-empty event name to the target, replacing an earlier target of the same name. An empty
    // name adds nothing.
    void SetTransition(State* target, const String& event) override;
    // The target mapped to the event, or null.
    State* NextState(const String& event) override;

private:
    // Ordered by byte-wise comparison of the names.
    std::map<String, State*> m_transitions;
};
