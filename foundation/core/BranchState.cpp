/*
 * Evaluates the condition afresh on each NextState call and returns the matching stored target as
 * it was given, null included.
 */
#include "foundation/core/BranchState.h"

BranchState::BranchState(const String& name, const Condition& condition, State* trueTarget, State* falseTarget)
    : State(name, Callback(), UpdateCallback(), Callback(), true), m_condition(condition), m_trueTarget(trueTarget),
      m_falseTarget(falseTarget)
{
}

State* BranchState::NextState(const String& /*event*/)
{
    return m_condition() ? m_trueTarget : m_falseTarget;
}
