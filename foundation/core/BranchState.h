#pragma once

#include "foundation/core/State.h"

// An automatic state that passes on at once to one of two states, chosen by a condition.
class BranchState final : public State
{
public:
    using Condition = Delegate<bool>;

    BranchState(const String& name, const Condition& condition, State* trueTarget, State* falseTarget);

    // The true target when the condition holds, else the false target; the event is ignored. Requires a
    // bound condition.
    State* NextState(const String& event) override;

private:
    Condition m_condition;
    State* m_trueTarget;
    State* m_falseTarget;
};
