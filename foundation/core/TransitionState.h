#pragma once

#include "foundation/core/State.h"

// An automatic state that only runs its enter and exit callbacks on the way to its target.
class TransitionState final : public State
{
public:
    TransitionState(const String& name, const Callback& enter, const Callback& exit);

    // Sets the target; the event is ignored.
    void SetTransition(State* target, const String& event) override;
    // The target (null until one is set); the event is ignored.
    State* NextState(const String& event) override;

private:
    State* m_target = nullptr;
};
