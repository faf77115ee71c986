#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/runtime/RuntimeLog.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
struct gr2_transform;
struct MemberLocation;
} // namespace modelfile

namespace anim
{
struct animation;
struct animation_binding;
struct animation_binding_key;
struct gr2_local_pose;
struct model;
struct gr2_model_instance;
struct skeleton;
struct track_group;
struct track_mask;
struct unbound_track_mask;
struct gr2_world_pose;

// The flat entries through which the engine's model and animation classes and the state-graph runtime
// reach the animation runtime: model instances, local poses, skeletons, track masks, track groups and
// animation bindings, and the runtime's log and typed-data services. Each entry forwards to one operation,
// unchanged or with the arguments its comment names fixed; results and failures are the operation's. The
// layer holds no state. Frame by frame an animated model goes: InstantiateModel, bind controls, then every
// frame SetModelClock, SampleModelAnimations (or SampleModelAnimationsAccelerated), UpdateModelMatrix;
// FreeModelInstance last.
//
//   gr2_model_instance* instance = Gr2Api::InstantiateModel(model);
//   Gr2Api::SetModelClock(instance, now);
//   Gr2Api::SampleModelAnimations(instance, 0, boneCount, pose);
} // namespace anim

namespace Gr2Api
{
using namespace anim;

// Model instances (ModelInstance.h, ModelSampling.h).
gr2_model_instance* InstantiateModel(const model* source);
void FreeModelInstance(gr2_model_instance* instance);
void SetModelClock(gr2_model_instance* instance, float time);
const model* GetSourceModel(const gr2_model_instance* instance);
// Allowed error 0 and no sparse bone array: no bone is faded by level of detail.
void SampleModelAnimations(gr2_model_instance* instance, std::int32_t firstBone, std::int32_t boneCount, gr2_local_pose* pose);
// Allowed error 0.
void SampleModelAnimationsAccelerated(gr2_model_instance* instance, std::int32_t boneCount, const float* offset,
                                      gr2_local_pose* pose, gr2_world_pose* world);
void UpdateModelMatrix(gr2_model_instance* instance, float seconds, const float* in, float* out, bool inverse);

// Local poses (LocalPose.h, PoseAccumulation.h, PoseBlending.h).
gr2_local_pose* NewLocalPose(std::int32_t boneCount);
void FreeLocalPose(gr2_local_pose* pose);
std::int32_t GetLocalPoseBoneCount(const gr2_local_pose* pose);
gr2_transform* GetLocalPoseTransform(const gr2_local_pose* pose, std::int32_t boneIndex);
void BuildRestLocalPose(const skeleton* rig, std::int32_t first, std::int32_t count, gr2_local_pose* pose);
void BlendLocalPoses(gr2_local_pose* result, const gr2_local_pose* a, const gr2_local_pose* b, float weight);
void BlendLocalPosesAroundRest(gr2_local_pose* result, const gr2_local_pose* a, const gr2_local_pose* b, float weight,
                               const skeleton* rig);
void AddLocalPoseAdditive(gr2_local_pose* base, const gr2_local_pose* additive, const gr2_local_pose* reference,
                          std::int32_t first, std::int32_t count, float weight);
void BeginLocalPoseAccumulation(gr2_local_pose* pose, std::int32_t first, std::int32_t count, const std::int32_t* sparse);
void EndLocalPoseAccumulationLOD(gr2_local_pose* pose, std::int32_t first, std::int32_t count, std::int32_t firstValid,
                                 std::int32_t validCount, const skeleton* rig, float allowedError,
                                 const std::int32_t* sparse);
// No sparse bone array: mask weights are looked up by entry index.
void BlendLocalPoseMasked(gr2_local_pose* a, float weightWhereZero, float weightWhereOne, const track_mask* mask,
                          const gr2_local_pose* b);
void CopyLocalPose(const gr2_local_pose* source, gr2_local_pose* destination);

// Skeletons (Skeleton.h).
void GetBoneWorldTransform(std::int32_t transformStride, const void* transforms, std::int32_t parentStride,
                           const void* parentIndices, std::int32_t boneIndex, gr2_transform* out);
bool FindBoneByName(const skeleton* rig, const char* name, std::int32_t* index);
bool FindBoneByNameIgnoringCase(const skeleton* rig, const char* name, std::int32_t* index);
std::int32_t GetBoneCountForLOD(const skeleton* rig, float allowedError);

// Track masks (TrackMask.h, TrackMaskSources.h).
track_mask* NewTrackMask(float defaultWeight, std::int32_t boneCount);
void FreeTrackMask(track_mask* mask);
float GetTrackMaskBoneWeight(const track_mask* mask, std::int32_t boneIndex);
void SetTrackMaskBoneWeight(track_mask* mask, std::int32_t boneIndex, float weight);
bool CopyTrackMask(track_mask* destination, const track_mask* source);
void InvertTrackMask(track_mask* mask);
std::int32_t ExtractTrackMask(track_mask* mask, std::int32_t boneCount, const skeleton* rig, const char* propertyName,
                              float defaultWeight, bool useParent);
void BindNamedWeightsToModel(const unbound_track_mask* list, const model* target, track_mask* mask);

// Track groups and animation bindings (TrackLookup.h, AnimationBinding.h, BindingCache.h).
bool FindTrackGroupByName(const animation* clip, const char* name, std::int32_t* index);
void InitAnimationBindingKey(animation_binding_key* key, const animation* clip, std::int32_t trackGroupIndex);
animation_binding* AcquireAnimationBinding(const animation_binding_key* key);
void ReleaseAnimationBinding(animation_binding* binding);
// BoundTrackGroup: the track group the binding binds.
const track_group* GetAnimationBindingTrackGroup(const animation_binding* binding);
bool FindVectorTrack(const track_group* group, const char* name, std::uint32_t trackKey, std::int32_t* index);
bool FindTextTrackByName(const track_group* group, const char* name, std::int32_t* index);

// Runtime services (RuntimeLog.h, MemberLookup.h, Crc32.h, NameComparison.h).
RuntimeLogCallback GetLogCallback();
void SetLogCallback(const RuntimeLogCallback* callback);
const char* GetLogMessageOriginString(std::int32_t origin);
// Passes a finished message (no format is applied: a '%' in it stays as it is) to the installed log
// callback with its type, category (origin), source file and line.
void LogLine(std::int32_t type, std::int32_t category, const char* sourceFile, std::int32_t line, const char* message);
bool FindTypedMember(const DataTypeMember* type, const void* object, const char* name, MemberLocation* result);
void BeginCRC32(std::uint32_t* state);
void UpdateCRC32(std::uint32_t* state, std::int64_t byteCount, const void* bytes);
void EndCRC32(std::uint32_t* state);
// ASCII letters folded whatever the locale, without the installed comparison callback.
bool NamesEqualIgnoringAsciiCase(const char* a, const char* b);
} // namespace Gr2Api
