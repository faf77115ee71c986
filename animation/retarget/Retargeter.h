#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/types/TransformRecord.h"

#include <cstdint>

namespace anim
{
struct gr2_local_pose;
struct model;

// Retargeting lets an animation made for one model's skeleton drive another model whose skeleton has the
// same bone names but other proportions or rest orientations. For every target bone a retargeter holds the
// source bone of the same name (found byte for byte) and a constant offset that carries the source bone's
// rest transform onto the target's. Retargeters are shared: one per ordered (source, target) pair, counted,
// kept in a process-wide set under the animation-runtime lock.
//
//   gr2_retargeter* retargeter = ObtainRetargeter(authoredOn, character);
//   RetargetPoseRange(sampled, characterPose, 0, boneCount, retargeter);
//   DropRetargeter(retargeter);

struct gr2_retargeter
{
    const model* SourceModel;
    const model* TargetModel;
    // The target skeleton's bone count.
    std::int32_t BoneCount;
    std::int32_t ReferenceCount;
    // Per target bone: the source bone of the same name, -1 when the source has none.
    std::int32_t* BoneMap;
    // Per target bone: target rest o inverse(source rest) for a mapped bone, the target rest transform
    // itself for an unmapped one.
    gr2_transform* Offsets;
    // The neighbours in the process-wide set's order (RetargeterSet.h).
    gr2_retargeter* Previous;
    gr2_retargeter* Next;
};

// The pair's retargeter with one more reference, made on first use. Null, after a parameter-check
// failure, when a model is missing, has no skeleton or a skeleton without bones; null when memory runs out.
gr2_retargeter* ObtainRetargeter(const model* source, const model* target);
// Drops one reference; the last one frees the retargeter. Null is ignored.
void DropRetargeter(gr2_retargeter* retargeter);

// A source bone's transform carried onto the target bone with its offset; result may be source.
void RetargetBoneTransform(gr2_transform& result, const gr2_transform& source, const gr2_transform& offset);

// Target bones [first, first + count) of the target pose from the source pose: a mapped bone's transform
// retargeted from its source bone, an unmapped bone's the target rest transform. A range outside the target
// pose (or a source pose without the mapped bones) is a parameter-check failure and false.
bool RetargetPoseRange(const gr2_local_pose* sourcePose, gr2_local_pose* targetPose, std::int32_t first, std::int32_t count,
                       const gr2_retargeter* retargeter);
} // namespace anim
