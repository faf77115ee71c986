#include "animation/binding/AnimationBinding.h"
#include "animation/control/Control.h"
#include "animation/controlled/ControlledAnimation.h"
#include "animation/controlled/ControlledAnimationSampling.h"
#include "animation/controlled/ControlledAnimationSlots.h"
#include "animation/instance/ModelControlBinding.h"
#include "animation/instance/ModelInstance.h"
#include "animation/lod/LodFade.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/WorldPoseMatrices.h"
#include "animation/records/AnimationRecords.h"
#include "animation/sampling/SampleContext.h"
#include "animation/sampling/TrackSamplers.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <algorithm>
#include <cstdint>

namespace anim
{
namespace
{
constexpr const char* ControlledAnimationDirectSourceFile = "gr2_controlled_animation";
constexpr float MaskFloor = 0.001f;

bool Aligned(const float* matrix)
{
    return reinterpret_cast<std::uintptr_t>(matrix) % WorldPoseAlignment == 0;
}

// Weights play no part on the direct path: a bone stays at rest only when its track's or its own mask weight
// alone lies below the floor.
bool MaskedOut(const controlled_animation& part, const bound_track& entry, std::int32_t bone)
{
    return (part.TrackMask != nullptr && GetTrackMaskBoneWeight(part.TrackMask, entry.SourceTrackIndex) < MaskFloor) ||
           (part.BoneMask != nullptr && GetTrackMaskBoneWeight(part.BoneMask, bone) < MaskFloor);
}

// The routine that writes the bone's world matrix: the root without its motion, the rest transform for a
// masked-out bone, else by level of detail; level-of-detail blends answer their factor.
TrackSampler ChooseSampler(const controlled_animation& part, const bound_track& entry, std::int32_t bone,
                           float allowedError, const LodFade& fade, float& blendFactor)
{
    blendFactor = -1;
    if (part.AccumulationMode == RootMotionMode::SampledRootDelta && bone == 0)
        return RootWithoutMotionTrackSampler();
    if (MaskedOut(part, entry, bone))
        return RestTrackSampler();
    if (entry.LODError <= fade.start)
        return LODConstantTrackSampler();
    if (entry.LODError <= allowedError)
        blendFactor = (allowedError - entry.LODError) * fade.scale;
    return entry.Sampler;
}
} // namespace

void BuildControlledAnimationWorldPose(gr2_model_control_binding& binding, std::int32_t boneCount, const float* offset,
                                       gr2_world_pose& pose, float allowedError)
{
    const controlled_animation& part = *ControlledAnimationOf(binding);
    if (offset == nullptr || !Aligned(offset))
        return LogParameterCheckFailed(LogOrigin::ControlledAnimation, ControlledAnimationDirectSourceFile, __LINE__);
    const animation_binding& shared = *part.Binding;
    const skeleton& rig = *GetSourceSkeleton(binding.ModelInstance);
    const sample_context context = ControlSampleContext(*binding.ControlLinks.Control, shared.Key.Animation);
    const LodFade fade = LODBlendRange(allowedError);
    // Capped by the skeleton and the world pose too: an explicit binding may have been made for another
    // model, and neither the bones nor the matrices may be read or written past their ends. A parent that
    // does not come before its bone (damaged file data) hangs off the offset instead of reading a matrix
    // not built yet.
    const std::int32_t count =
        std::min({boneCount, shared.BoundTrackCount, rig.BoneCount, WorldPoseBoneTotal(&pose)});
    for (std::int32_t b = 0; b < count; ++b)
    {
        const bound_track& entry = shared.BoundTracks[b];
        const std::int32_t parent = rig.Bones[b].ParentIndex;
        const float* parentWorld = parent < 0 || parent >= b ? offset : WorldMatrixOfBone(&pose, parent);
        const gr2_transform rest = RestTransform(rig, b);
        float factor = 0;
        const TrackSampler sampler = ChooseSampler(part, entry, b, allowedError, fade, factor);
        if (factor >= 0)
            SampleTrackLODBlend(context, entry.Track, entry, rest, parentWorld, WorldMatrixOfBone(&pose, b), factor);
        else
            sampler(context, entry.Track, entry, rest, parentWorld, WorldMatrixOfBone(&pose, b));
    }
    if (CompositeMatrixArray(&pose) != nullptr && count > 0)
        ComputeCompositeMatrices(rig, 0, count, pose);
}
} // namespace anim
