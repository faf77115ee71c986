#pragma once

#include "stategraph/nodes/Node.h"
#include "stategraph/nodes/OwnedKindPart.h"

#include <cstdint>

namespace stategraph
{
struct kind_description;

// Adds a difference onto a pose: input 0 "Amount" (a scalar in [0, 1]), inputs 1 "Into", 2 "Base" and 3
// "Delta", output "Pose". Every bone of the Into pose gets the change from its Base transform to its Delta
// transform, scaled by the amount; an amount outside [0, 1] is refused by the pose blend (logged) and
// leaves the Into pose as it is. Root motion is the Into input's.
//
//   // Into <- walk, Base <- upright, Delta <- leaning, Amount <- lean
//   local_pose* pose = lean->PoseAt(0, t, allowedError, cache);
class additive_blend : public node
{
public:
    static constexpr const char* KindName = "additive_blend";
    static constexpr std::int32_t AmountInput = 0;
    static constexpr std::int32_t IntoInput = 1;
    static constexpr std::int32_t BaseInput = 2;
    static constexpr std::int32_t DeltaInput = 3;
    static bool FillDefaultToken(void* token, const kind_description& kind);

    additive_blend(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    const char* GetTypeName() const override;
    void AcceptVisitor(node_visitor& visitor) override;
    void EnsureOwnToken() override;

    void RestartClockAt(std::int32_t output, float t) override;
    local_pose* PoseAt(std::int32_t output, float t, float allowedError, pose_cache* cache) override;
    // The Into input's root motion, zeros when it is not linked; false for a negative step.
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

private:
    owned_kind_part m_part;
};
} // namespace stategraph
