#pragma once

#include "stategraph/StateGraphNamespace.h"
#include "stategraph/nodes/KindNode.h"
#include "stategraph/tokens/KindPartRecords.h"

#include <cstdint>

namespace anim
{
struct track_mask;
} // namespace anim

namespace stategraph
{
// Blends two poses bone by bone by a mask: inputs "From Pose", "To Pose" and "Mask", output "Output".
// Where the mask is 0 the From pose stays, where it is 1 the To pose replaces it, weights between blend.
// Root motion follows the mask's weight of bone 0. All three inputs must be linked. Each query samples the
// mask into a new one for the bound skeleton, freed when the query ends.
//
//   // From <- legs, To <- waving, Mask <- upper body
//   gr2_local_pose* pose = wave->PoseAt(0, t, allowedError, cache);
class masked_combine : public kind_node<masked_combine, node, dummy_part>
{
public:
    static constexpr const char* KindName = "masked_combine";
    static constexpr const char* SourceFile = "stategraph_masked_combine";
    static constexpr std::int32_t FromInput = 0;
    static constexpr std::int32_t ToInput = 1;
    static constexpr std::int32_t MaskInput = 2;

    masked_combine(token_context* context, const DataTypeMember* tokenType, void* tokenObject, bool ownsToken);

    void RestartClockAt(std::int32_t output, float t) override;
    gr2_local_pose* PoseAt(std::int32_t output, float t, float allowedError, gr2_pose_cache* cache) override;
    bool RootMotionOver(std::int32_t output, float t, float dt, float* translation, float* rotation, bool flag) override;

private:
    bool AllInputsLinked() const;
    // A new mask (default weight 0) for the bound skeleton, which the caller frees; null without one.
    track_mask* NewMask();
    // The Mask input sampled into a new mask, which the caller frees; null when there is none or the
    // input gives none.
    track_mask* SampleMask(float t);

    // Set while the node asks its inputs (QueryGuard.h).
    bool m_busy = false;
};
} // namespace stategraph
