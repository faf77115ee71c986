/*
 * Wraps a graph object as a transition handle and reads its name, asking for the transition view
 * again on each call.
 */
#include "models/stategraphhandles/StateGraphTransition.h"

#include "stategraph/nodes/Transition.h"

namespace
{
bool IsTransition(stategraph::tokenized* object)
{
    return object != nullptr && object->AsTransition() != nullptr;
}
} // namespace

// Both base arguments use the same test, so the handle has object and file or neither, and a
// refused object holds no file.
StateGraphTransition::StateGraphTransition(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphBase(IsTransition(object) ? object : nullptr, IsTransition(object) ? file : nullptr)
{
}

stategraph::transition* StateGraphTransition::GetTransition() const
{
    return IsValid() ? Get()->AsTransition() : nullptr;
}

const char* StateGraphTransition::GetName() const
{
    stategraph::transition* transition = GetTransition();
    return transition != nullptr ? transition->GetName() : nullptr;
}
