/*
 * Wraps a graph object as a transition handle and reads its name, with null for an empty handle.
 */
#include "models/stategraph/StateGraphTransition.h"

#include "stategraph/nodes/Transition.h"

// Object and file pass the same test, so an object of another kind leaves both null and no file is
// held.
StateGraphTransition::StateGraphTransition(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphBase(object != nullptr && object->AsTransition() != nullptr ? object : nullptr,
                     object != nullptr && object->AsTransition() != nullptr ? file : nullptr)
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
