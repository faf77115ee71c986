/*
 * Implements the handle shared by all node kinds: its name, parent, transitions and conversions to
 * the typed handles. Every conversion passes on the same object and file and leaves the check to
 * the target's constructor, so a wrong kind shows up as an empty handle. Queries go through
 * GetNode and fall back to a neutral answer when it is null.
 */
#include "models/stategraphhandles/StateGraphNode.h"

#include "models/stategraphhandles/StateGraphAnimation.h"
#include "models/stategraphhandles/StateGraphBlendGraph.h"
#include "models/stategraphhandles/StateGraphEventSource.h"
#include "models/stategraphhandles/StateGraphMachine.h"
#include "models/stategraphhandles/StateGraphParameters.h"
#include "models/stategraphhandles/StateGraphTransition.h"
#include "stategraph/nodes/Container.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/Transition.h"

#include <cstring>

StateGraphNode::StateGraphNode(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphNode(object, file, object != nullptr ? object->AsNode() : nullptr)
{
}

// The viewed pointer is only tested for null and not kept; being const void*, it takes any view
// type. Object and file are kept or dropped together, so an empty handle does not hold a file.
StateGraphNode::StateGraphNode(stategraph::tokenized* object, StateGraphFile* file, const void* viewed)
    : StateGraphBase(viewed != nullptr ? object : nullptr, viewed != nullptr ? file : nullptr)
{
}

float StateGraphNode::OutputDuration(std::int32_t output) const
{
    stategraph::node* node = GetNode();
    return node != nullptr ? node->OutputDuration(output) : -1.0f;
}

stategraph::node* StateGraphNode::GetNode() const
{
    return IsValid() ? Get()->AsNode() : nullptr;
}

const char* StateGraphNode::GetName() const
{
    stategraph::node* node = GetNode();
    return node != nullptr ? node->GetName() : nullptr;
}

StateGraphMachine StateGraphNode::AsMachine() const
{
    return {Get(), GetFile()};
}

StateGraphParameters StateGraphNode::AsParameters() const
{
    return {Get(), GetFile()};
}

StateGraphBlendGraph StateGraphNode::AsBlendGraph() const
{
    return {Get(), GetFile()};
}

StateGraphEventSource StateGraphNode::AsEventSource() const
{
    return {Get(), GetFile()};
}

StateGraphAnimation StateGraphNode::AsAnimation() const
{
    return {Get(), GetFile()};
}

StateGraphTransition StateGraphNode::AsTransition() const
{
    return {Get(), GetFile()};
}

// Builds a plain StateGraphNode, so an OutputDuration override in a derived handle does not carry
// over to the result.
StateGraphNode StateGraphNode::AsNode() const
{
    return {Get(), GetFile()};
}

StateGraphContainer StateGraphNode::GetParent() const
{
    stategraph::node* node = GetNode();
    // A node without a parent passes null on, and the container constructor makes that an empty
    // handle.
    return node != nullptr ? StateGraphContainer(node->GetParentNode(), GetFile()) : StateGraphContainer();
}

std::int32_t StateGraphNode::GetTransitionCount() const
{
    stategraph::node* node = GetNode();
    return node != nullptr ? node->GetNumTransitions() : 0;
}

StateGraphTransition StateGraphNode::GetTransition(std::int32_t index) const
{
    stategraph::node* node = GetNode();
    return node != nullptr ? StateGraphTransition(node->GetTransition(index), GetFile()) : StateGraphTransition();
}

std::int32_t StateGraphNode::FindTransitionIndex(const char* name) const
{
    stategraph::node* node = GetNode();
    if (node == nullptr || name == nullptr)
        return -1;
    for (std::int32_t t = 0; t < node->GetNumTransitions(); ++t)
    {
        // Each index below the count must yield a transition, as the result is used without a null
        // test.
        const char* transitionName = node->GetTransition(t)->GetName();
        // Unnamed transitions are skipped because strcmp must not be given null. With names "A",
        // null, "B", "B", a search for "B" returns 2, the first match; "b" returns -1.
        if (transitionName != nullptr && std::strcmp(transitionName, name) == 0)
            return t;
    }
    return -1;
}

StateGraphTransition StateGraphNode::FindTransition(const char* name) const
{
    const std::int32_t index = FindTransitionIndex(name);
    // The index must be tested first, since -1 would otherwise reach the graph as an index.
    return index >= 0 ? GetTransition(index) : StateGraphTransition();
}
