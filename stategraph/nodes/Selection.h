#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/Node.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Routes every query to one of its pose inputs, chosen by the scalar "Param" input (input 0) over the
// parameter's range (SelectionChoice.h). Without a parameter, or when the chosen input is unlinked,
// there is no pose and no root motion. Restarting the clock restarts every linked input. The parameter
// input cannot be removed. A fresh node has output "Selection" and inputs "Param", "Input", "Input".
//
//   parameters->SetParameterValue(0, 1.0f);
//   gr2_local_pose* pose = selection->PoseAt(0, t, 0.0f, cache);   // input 2's pose
class selection : public kind_node<selection, node, dummy_member_part>
{
public:
    static constexpr const char* KindName = "selection";
    static constexpr const char* SourceFile = "stategraph_selection";

    selection(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;
    bool LoopedWithin(std::int32_t output, float t, float dt) override;
    void RestartClockAt(std::int32_t output, float t) override;
    bool DeleteInputEdge(std::int32_t index) override;

    // The input chosen at t, or NoSelection.
    std::int32_t ChoiceAt(float t);

private:
    // The node linked to the input chosen at t, and its output; null without one.
    node* ChosenInput(float t, std::int32_t* output);

    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
