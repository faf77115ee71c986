/*
 * Narrows a container handle to blend graphs: an object that AsBlendGraph refuses gives an empty
 * handle, and child lookups are inherited.
 */
#include "models/stategraphhandles/StateGraphBlendGraph.h"

#include "stategraph/blend/BlendGraph.h"

StateGraphBlendGraph::StateGraphBlendGraph(stategraph::tokenized* object, StateGraphFile* file)
    : StateGraphContainer(object, file, object != nullptr ? object->AsBlendGraph() : nullptr)
{
}

stategraph::blend_graph* StateGraphBlendGraph::GetBlendGraph() const
{
    return IsValid() ? Get()->AsBlendGraph() : nullptr;
}
