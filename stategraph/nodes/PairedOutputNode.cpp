/*
 * Keeps outputs and inputs in step, so that output k is fed by input k + offset: with an offset of
 * 1, output 2 reads input 3.
 */
#include "stategraph/nodes/PairedOutputNode.h"

namespace stategraph
{
paired_output_node::paired_output_node(token_context* context, const DataTypeMember* tokenType, void* tokenObject,
                                       bool ownsToken, std::int32_t inputOffset)
    : node(context, tokenType, tokenObject, ownsToken), m_inputOffset(inputOffset)
{
}

std::int32_t paired_output_node::AppendOutputEdge(std::int32_t edgeType, const char* name)
{
    if (AppendInputEdge(edgeType, name) < 0)
        return -1;
    return node::AppendOutputEdge(edgeType, name);
}

bool paired_output_node::DeleteOutputEdge(std::int32_t index)
{
    // Checked before the input is touched: index -1 with an offset of 1 would otherwise name input
    // 0, one of the node's own controls.
    if (index < 0 || index >= GetNumOutputs())
        return false;
    DeleteInputEdge(GetInputForOutput(index));
    return node::DeleteOutputEdge(index);
}

std::int32_t paired_output_node::GetInputForOutput(std::int32_t output)
{
    return output + m_inputOffset;
}

node* paired_output_node::PairedInput(std::int32_t output, std::int32_t* sourceOutput) const
{
    if (output < 0 || output >= GetNumOutputs())
        return nullptr;
    return GetInputLink(output + m_inputOffset, sourceOutput);
}
} // namespace stategraph
