#pragma once

#include "models/stategraphhandles/StateGraphNode.h"

namespace stategraph
{
class parameters;
}

// A handle to a parameters node of a running state graph: named values the game sets (a blend weight, a
// speed) that the graph reads clamped to each parameter's range. Parameters are found by the exact name
// of their output; an index outside the parameters is logged and changes nothing (false, 0 or an
// unchanged out value).
//
//   StateGraphParameters inputs = root.FindNode("Parameters").AsParameters();
//   inputs.SetValueByName("chinWagWeight", 0.5f);
//   const std::int32_t speed = inputs.FindIndex("Speed");
//   inputs.SetValue(speed, 2.0f);
class StateGraphParameters : public StateGraphNode
{
public:
    StateGraphParameters() = default;
    // Empty (no file held) when the object is no parameters node.
    StateGraphParameters(stategraph::tokenized* object, StateGraphFile* file);

    stategraph::parameters* GetParameters() const;

    std::int32_t GetCount() const;
    // The parameter whose output is named exactly so; -1 for none.
    std::int32_t FindIndex(const char* name) const;
    // Stores the value as given; the graph clamps it when it reads it.
    bool SetValue(std::int32_t index, float value);
    // A name no parameter has changes nothing (false).
    bool SetValueByName(const char* name, float value);
    float GetMin(std::int32_t index) const;
    float GetMax(std::int32_t index) const;
    bool GetRange(std::int32_t index, float& minimum, float& maximum) const;
    bool SetRange(std::int32_t index, float minimum, float maximum);

private:
    // The parameter's range; an index outside the parameters is refused (and reported) by the graph.
    bool ReadRange(std::int32_t index, float& minimum, float& maximum) const;
};
