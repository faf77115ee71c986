#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/nodes/PoseFilterNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// Moves the character at a constant velocity instead of its input's root motion: over a step dt the
// translation is Axis·Speed·dt and the rotation zero, while an input is linked (zeros without one). The
// pose, duration, loops and clock are the input's. A fresh node has input "Pose" and output "Pose".
//
//   velocity->RootMotionOver(0, t, 0.5f, translation, rotation, false);   // Axis (0, 1, 0), Speed 2: (0, 1, 0)
class constant_velocity : public kind_node<constant_velocity, pose_filter_node, axis_speed_part>
{
public:
    static constexpr const char* KindName = "constant_velocity";
    static constexpr const char* SourceFile = "stategraph_constant_velocity";
    // Axis (0, 0, 1), Speed 0.
    static bool FillDefaultToken(void* token, const kind_description& kind);

    constant_velocity(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;
};
} // namespace stategraph
