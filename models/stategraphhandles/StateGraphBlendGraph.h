#pragma once

#include "models/stategraphhandles/StateGraphContainer.h"

namespace stategraph
{
class blend_graph;
}

// A handle to a blend graph of a running state graph: a container whose children blend their poses.
//
//   StateGraphBlendGraph upper = root.FindNode("UpperBody").AsBlendGraph();
//   StateGraphNode wave = upper.FindChild("Wave");
class StateGraphBlendGraph : public StateGraphContainer
{
public:
    StateGraphBlendGraph() = default;
    // Empty (no file held) when the object is no blend graph.
    StateGraphBlendGraph(stategraph::tokenized* object, StateGraphFile* file);

    stategraph::blend_graph* GetBlendGraph() const;
};
