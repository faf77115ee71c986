#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/Node.h"

#include <cstdint>

namespace stategraph
{
// A node whose output k carries what its input k + offset feeds it (the inputs before the offset are the
// node's own controls). Adding an output first adds its input, with the same type and name; removing an
// output first removes its input.
//
//   node* source = PairedInput(output, &sourceOutput);
class paired_output_node : public node
{
public:
    paired_output_node(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken,
                       std::int32_t inputOffset);

    std::int32_t AppendOutputEdge(std::int32_t edgeType, const char* name) override;
    bool DeleteOutputEdge(std::int32_t index) override;
    std::int32_t GetInputForOutput(std::int32_t output) override;

protected:
    // The node linked to output k's input, and its output; null when there is none.
    node* PairedInput(std::int32_t output, std::int32_t* sourceOutput) const;

    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;

private:
    std::int32_t m_inputOffset;
};
} // namespace stategraph
