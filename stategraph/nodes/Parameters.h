#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Node.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;
struct parameters_part;

// A node of named scalar values that the game sets from outside (a blend weight, a speed) and that other
// nodes and conditionals read through its scalar outputs: one output per parameter, named after it. A
// value is stored as set and clamped to the parameter's range when it is read (below the minimum: the
// minimum; else above the maximum: the maximum). Values start at the parameters' defaults with every
// instance; they are run-time state, saved and restored with it. Operations naming a parameter that does
// not exist are logged and change nothing.
//
//   parameters* inputs = machine->FindChildRecursively("Inputs")->AsParameters();
//   inputs->SetParameterValue(0, speed);
//   const float sampled = inputs->ScalarAt(0, t);     // speed clamped to the range
class parameters : public node
{
public:
    static constexpr const char* KindName = "parameters";
    // A fresh token: the node's default part and an empty kind part.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    parameters(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);
    ~parameters() override;

    const char* GetTypeName() const override;
    parameters* AsParameters() override { return this; }
    void AcceptVisitor(node_visitor& visitor) override;
    void EnsureOwnToken() override;

    float ScalarAt(std::int32_t output, float t) override;
    bool ScalarRange(std::int32_t output, float* minimum, float* maximum) override;

    // A new parameter: range [0, 1], default 0, value 0.
    std::int32_t AppendOutputEdge(std::int32_t edgeType, const char* name) override;
    bool DeleteOutputEdge(std::int32_t index) override;
    bool SetOutputEdgeName(std::int32_t index, const char* name) override;

    // The parameter count (4 bytes), then each current value (4 bytes).
    bool WriteRuntimeState(runtime_state_writer* writer) override;
    // Refuses a state of another parameter count ("Invalid paramater count found in Reset") and a short
    // read.
    bool ReadRuntimeState(runtime_state_reader* reader, std::int32_t* offset) override;

    std::int32_t GetParameterCount() const;
    // The value as set (not clamped); 0 for an index outside the parameters.
    float GetParameterValue(std::int32_t index) const;
    // Stores the value unclamped.
    virtual bool SetParameterValue(std::int32_t index, float value);
    bool SetParameterRange(std::int32_t index, float minimum, float maximum);
    bool SetParameterDefault(std::int32_t index, float value);

private:
    bool IsParameter(std::int32_t index, const char* function) const;
    // Makes the kind part the node's own, once.
    void CopyPart();

    parameters_part* m_part;
    bool m_partCopied;
    float* m_values = nullptr;
};
} // namespace stategraph
