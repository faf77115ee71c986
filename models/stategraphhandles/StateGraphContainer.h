#pragma once

#include "models/stategraphhandles/StateGraphNode.h"

namespace stategraph
{
class container;
}

// A handle to a node that holds children (a state machine, a blend graph or another container), with its
// children by index and by name. Child names compare as the graph compares them, letter case ignored.
//
//   StateGraphContainer upper = machine.FindNode("UpperBody").AsBlendGraph();
//   StateGraphNode wave = upper.FindChild("wave");     // finds "Wave"
class StateGraphContainer : public StateGraphNode
{
public:
    StateGraphContainer() = default;
    // Empty (no file held) when the object is no container.
    StateGraphContainer(stategraph::tokenized* object, StateGraphFile* file);

    stategraph::container* GetContainer() const;

    std::int32_t GetChildCount() const;
    // Empty for an index outside the children.
    StateGraphNode GetChild(std::int32_t index) const;
    // The first child of the name, letter case ignored; -1 or empty for none.
    std::int32_t FindChildIndex(const char* name) const;
    bool HasChild(const char* name) const { return FindChildIndex(name) >= 0; }
    StateGraphNode FindChild(const char* name) const;

protected:
    StateGraphContainer(stategraph::tokenized* object, StateGraphFile* file, const void* viewed);
};
