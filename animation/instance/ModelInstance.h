#pragma once

#include "animation/AnimNamespace.h"
#include "animation/instance/ModelControlBinding.h"

#include <cstdint>

namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

namespace anim
{
struct bone;
struct model;
struct skeleton;

// One animated copy of a model from a loaded file: the model, its skeleton (cached), the ring of control
// bindings that drive it and, for mirrored animations, one scratch transform per bone. Instances come
// 16-byte aligned from a fixed-size allocator that takes the animation-runtime lock, so loader threads
// may make them while the main thread samples others; one instance is used by one thread at a time.
//
//   gr2_model_instance* instance = InstantiateModel(model);
//   ...bind controls, sample (ModelSampling.h)...
//   FreeModelInstance(instance);

struct gr2_model_instance
{
    const model* Model;
    const skeleton* CachedSkeleton;
    const bone* CachedBones;
    std::int32_t CachedBoneCount;
    // Head of the ring of bindings (no control, no callbacks).
    gr2_model_control_binding BindingSentinel;
    // Null, or one transform per bone, owned by the instance.
    gr2_transform* MirrorTransformCache;
};

// Null with the parameter-check message for a null model or one without skeleton; null when no instance
// can be allocated.
gr2_model_instance* InstantiateModel(const model* source);
// Frees the instance's bindings (its controls lose it), its mirror cache and the instance. Null is ignored.
void FreeModelInstance(gr2_model_instance* instance);

const model* GetSourceModel(const gr2_model_instance* instance);
const skeleton* GetSourceSkeleton(const gr2_model_instance* instance);

// Allocates the instance's mirror transform cache unless it has one. Failure logs "CreateMirrorTransformCache:
// Unable to allocate a mirror cache of %d bones" and leaves it null.
void CreateMirrorTransformCache(gr2_model_instance* instance);
} // namespace anim
