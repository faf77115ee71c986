#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Adds a difference onto a pose: input 0 "Amount" (a scalar in [0, 1]), inputs 1 "Into", 2 "Base" and 3
// "Delta", output "Pose". Every bone of the Into pose gets the change from its Base transform to its Delta
// transform, scaled by the amount; an amount outside [0, 1] is refused by the pose blend (logged) and
// leaves the Into pose as it is. Root motion is the Into input's.
//
//   // Into <- walk, Base <- upright, Delta <- leaning, Amount <- lean
//   gr2_local_pose* pose = lean->PoseAt(0, t, allowedError, cache);
class additive_blend : public kind_node<additive_blend, node, dummy_member_part>
{
public:
    static constexpr const char* KindName = "additive_blend";
    static constexpr const char* SourceFile = "stategraph_additive_blend";
    static constexpr std::int32_t AmountInput = 0;
    static constexpr std::int32_t IntoInput = 1;
    static constexpr std::int32_t BaseInput = 2;
    static constexpr std::int32_t DeltaInput = 3;

    additive_blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    void RestartClockAt(std::int32_t output, float t) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    // The Into input's root motion, zeros when it is not linked; false for a negative step.
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

private:
    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
