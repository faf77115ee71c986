#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/core/ReferenceCounted.h"

#include <cstdint>

namespace anim
{
struct model;
struct track_mask;
} // namespace anim

// The engine's track mask: one weight per bone of a skeleton (usually 0 to 1) saying how strongly an
// animation moves that bone, around the runtime's mask (animation/masks/TrackMaskWeights.h). An animation
// control holds a count on the mask it plays with. Built and changed on the main thread.
//
//   auto* jawOnly = new TrackMask(0.0f, rig.BoneCount);
//   jawOnly->SetBoneWeight(jawBone, 1.0f);
//   ...
//   jawOnly->Release();
class TrackMask : public ReferenceCounted, public NonCopyable
{
public:
    // Every weight the default. A bone count below 1 leaves the mask without weights (the runtime logs it).
    TrackMask(float defaultWeight, std::int32_t boneCount);
    // The other's weights, for its bone count.
    TrackMask(const TrackMask& other);
    ~TrackMask() override;

    // Takes the other's default and weights; when the bone counts differ the mask is remade for the other's
    // count first. Assigning a mask to itself changes nothing. A mask without weights on either side is
    // handed to the runtime all the same, which logs the refused count or copy.
    void Assign(const TrackMask& other);

    void SetBoneWeight(std::int32_t bone, float weight);
    // The default weight for a bone outside the mask.
    float GetBoneWeight(std::int32_t bone) const;
    // Every bone weight w becomes 1 - w.
    void Invert();

    // Sets the default weight, then each bone's weight from the Real32 property of that name in the bone's
    // extended data of the model's skeleton; a bone without it takes the default, or with inheritFromParent
    // its parent's weight. 0 when every bone had the property, 1 when some had it, 2 when none had it or
    // the arguments were refused (no model, or more mask bones than the skeleton has).
    std::int32_t ExtractFromSkeleton(const anim::model* source, const char* attributeName, float defaultWeight,
                                     bool inheritFromParent);

    std::int32_t GetBoneCount() const { return m_boneCount; }
    // The runtime's mask; null for a mask without weights.
    anim::track_mask* GetGr2Mask() const { return m_mask; }

private:
    anim::track_mask* m_mask = nullptr;
    std::int32_t m_boneCount = 0;
};
