/*
 * Gives access to a node's children by index and by name. Each call fetches the container view
 * again through GetContainer, and the children it returns share this handle's file.
 */
#include "models/stategraphhandles/StateGraphContainer.h"

#include "stategraph/nodes/Container.h"

// The root's GetParent passes a null object here, so ViewOf has to accept null.
StateGraphContainer::StateGraphContainer(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphContainer(object, file, stategraph::container::ViewOf(object))
{
}

// Derived handles pass their own view, so a container of the wrong kind gives an empty handle.
StateGraphContainer::StateGraphContainer(stategraph::tokenized* object, StateGraphFile* file, const void* viewed)
    : StateGraphNode(object, file, viewed)
{
}

stategraph::container* StateGraphContainer::GetContainer() const
{
    return IsValid() ? Get()->AsContainer() : nullptr;
}

std::int32_t StateGraphContainer::GetChildCount() const
{
    stategraph::container* container = GetContainer();
    return container != nullptr ? container->GetChildCount() : 0;
}

StateGraphNode StateGraphContainer::GetChild(std::int32_t index) const
{
    stategraph::container* container = GetContainer();
    return container != nullptr ? StateGraphNode(container->GetChild(index), GetFile()) : StateGraphNode();
}

std::int32_t StateGraphContainer::FindChildIndex(const char* name) const
{
    stategraph::container* container = GetContainer();
    // The empty handle answers -1, not 0, because 0 is a real child and HasChild tests for >= 0.
    return container != nullptr ? container->IndexOfChildNamed(name) : -1;
}

StateGraphNode StateGraphContainer::FindChild(const char* name) const
{
    stategraph::container* container = GetContainer();
    return container != nullptr ? StateGraphNode(container->ChildByName(name), GetFile()) : StateGraphNode();
}
