#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/PoseFilterNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// Samples its input at full detail whatever error the caller allows (a part of the graph that must never
// lose bones); everything else passes through unchanged. Its Axis and Speed are kept with the token but
// change nothing. A fresh node has input "Pose" and output "Pose".
//
//   lod->PoseAt(0, t, 0.5f, cache);   // the input is asked with allowed error 0
class lod_protect : public kind_node<lod_protect, pose_filter_node, axis_speed_part>
{
public:
    static constexpr const char* KindName = "lod_protect";
    static constexpr const char* SourceFile = "stategraph_lod_protect";
    // Axis (0, 0, 1), Speed 0.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    lod_protect(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
};
} // namespace stategraph
