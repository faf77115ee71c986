#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/PairedOutputNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
// Samples its pose inputs at the time the "Time" input gives (0 when unlinked), not at graph time: in
// seconds, or with TimeIsUnitRelative as a fraction (clamped to [0, 1]) of the input's duration. Output
// k is fed by input k + 1. It moves nothing: root motion is zero, and it has no loops or clock.
// A fresh node has inputs "Time", "Pose" and output "Pose".
//
//   gr2_local_pose* middle = select->PoseAt(0, t, 0.0f, cache);   // Time 0.5, unit-relative
class timeselect : public kind_node<timeselect, paired_output_node, timeselect_part>
{
public:
    static constexpr const char* KindName = "timeselect";
    static constexpr const char* SourceFile = "stategraph_timeselect";

    timeselect(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;
};
} // namespace stategraph
