#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Spreads a scalar over a row of poses: input 0 "Parameter", then the poses in order, output "Pose". The
// parameter's range (its node's ScalarRange, else [0, 1]) is cut into one interval per neighbouring pair
// of poses; a value blends the two poses of its interval by where it lies in it, the ends give the first
// and the last pose.
//
//   // Parameter range [0, 1], three poses: 0.25 is half-way from pose 1 to pose 2.
//   gr2_local_pose* pose = speeds->PoseAt(0, t, allowedError, cache);
class nway_blend : public kind_node<nway_blend, node, dummy_member_part>
{
public:
    static constexpr const char* KindName = "nway_blend";
    static constexpr const char* SourceFile = "stategraph_nway_blend";
    static constexpr std::int32_t ParameterInput = 0;

    nway_blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    void RestartClockAt(std::int32_t output, float t) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

    // The two neighbouring pose inputs at t and the fraction from the lower to the upper; false without a
    // Parameter link.
    bool PairAt(float t, std::int32_t* lower, std::int32_t* upper, float* fraction) const;

private:
    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
