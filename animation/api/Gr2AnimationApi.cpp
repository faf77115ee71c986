/*
 * Turns the pointer-based calls of Gr2Api into calls on the operations in namespace anim and hands
 * back their results. Where an operation takes a reference, the entry dereferences the caller's
 * pointer; where it takes a pointer, the value passes through as it is. AddLocalPoseAdditive tests
 * its poses for null before that step, and LogLine replaces a null message. The order of calls
 * follows from the objects: an instance, pose, mask or binding is created or acquired first, then
 * used, then handed to its matching free or release entry.
 */
#include "animation/api/Gr2AnimationApi.h"
#include "animation/binding/AnimationBinding.h"

#include "animation/binding/BindingCache.h"
#include "animation/instance/ModelInstance.h"
#include "animation/instance/ModelSampling.h"
#include "animation/masks/TrackMaskWeights.h"
#include "animation/masks/TrackMaskSources.h"
#include "animation/pose/LocalPoseTransforms.h"
#include "animation/pose/PoseAccumulation.h"
#include "animation/pose/PoseBlending.h"
#include "animation/skeleton/Skeleton.h"
#include "animation/tracks/NameComparison.h"
#include "animation/tracks/TrackLookup.h"
#include "modelfile/checksum/Crc32.h"
#include "modelfile/conversion/MemberLookup.h"
#include "modelfile/runtime/RuntimeLog.h"

namespace anim
{
namespace
{
// The engine samples every bone it asks for: no level-of-detail fading.
constexpr float NoAllowedError = 0.0f;
// Goes to the log in the place of a source file name, next to the __LINE__ of the failed check.
constexpr const char* LocalPoseSourceFile = "gr2_local_pose";
} // namespace

} // namespace anim

namespace Gr2Api
{
using namespace anim;

gr2_model_instance* InstantiateModel(const model* source)
{
    return anim::InstantiateModel(source);
}

void FreeModelInstance(gr2_model_instance* instance)
{
    anim::FreeModelInstance(instance);
}

void SetModelClock(gr2_model_instance* instance, float time)
{
    anim::SetModelClock(instance, time);
}

const model* GetSourceModel(const gr2_model_instance* instance)
{
    return anim::GetSourceModel(instance);
}

void SampleModelAnimations(gr2_model_instance* instance, std::int32_t firstBone, std::int32_t boneCount, gr2_local_pose* pose)
{
    SampleModelAnimationsLODSparse(instance, firstBone, boneCount, pose, NoAllowedError, nullptr);
}

void SampleModelAnimationsAccelerated(gr2_model_instance* instance, std::int32_t boneCount, const float* offset,
                                      gr2_local_pose* pose, gr2_world_pose* world)
{
    anim::SampleModelAnimationsAccelerated(instance, boneCount, offset, pose, world, NoAllowedError);
}

void UpdateModelMatrix(gr2_model_instance* instance, float seconds, const float* in, float* out, bool inverse)
{
    anim::UpdateModelMatrix(instance, seconds, in, out, inverse);
}

gr2_local_pose* NewLocalPose(std::int32_t boneCount)
{
    // The anim:: prefix is needed: an int32_t argument brings in no namespace of its own, so a
    // plain NewLocalPose(boneCount) would find this entry first and call itself without end.
    return anim::NewLocalPose(boneCount);
}

void FreeLocalPose(gr2_local_pose* pose)
{
    anim::FreeLocalPose(pose);
}

std::int32_t GetLocalPoseBoneCount(const gr2_local_pose* pose)
{
    return anim::GetLocalPoseBoneCount(pose);
}

// A const pose still yields a writable transform, so taking the pose as const does not keep a
// caller from changing its bones.
gr2_transform* GetLocalPoseTransform(const gr2_local_pose* pose, std::int32_t boneIndex)
{
    return anim::GetLocalPoseTransform(pose, boneIndex);
}

void BuildRestLocalPose(const skeleton* rig, std::int32_t first, std::int32_t count, gr2_local_pose* pose)
{
    // rig and pose become references here, so both must point at live objects; first and count go
    // on unchecked.
    anim::BuildRestLocalPose(*rig, first, count, *pose);
}

void BlendLocalPoses(gr2_local_pose* result, const gr2_local_pose* a, const gr2_local_pose* b, float weight)
{
    // The output comes first and the two inputs after it. All three poses are dereferenced, so
    // none may be null.
    anim::BlendLocalPoses(*result, *a, *b, weight);
}

void BlendLocalPosesAroundRest(gr2_local_pose* result, const gr2_local_pose* a, const gr2_local_pose* b, float weight,
                               const skeleton* rig)
{
    anim::BlendLocalPosesAroundRest(*result, *a, *b, weight, *rig);
}

void AddLocalPoseAdditive(gr2_local_pose* base, const gr2_local_pose* additive, const gr2_local_pose* reference,
                          std::int32_t first, std::int32_t count, float weight)
{
    // The test must come before the forward, which dereferences all three poses. One null pose is
    // enough to log a failed parameter check and return with base unchanged.
    if (base == nullptr || additive == nullptr || reference == nullptr)
    {
        LogParameterCheckFailed(LogOrigin::LocalPose, LocalPoseSourceFile, __LINE__);
        return;
    }
    anim::AddLocalPoseAdditive(*base, *additive, *reference, first, count, weight);
}

void BeginLocalPoseAccumulation(gr2_local_pose* pose, std::int32_t first, std::int32_t count, const std::int32_t* sparse)
{
    // Only pose is dereferenced. sparse stays a pointer, so a null array reaches the operation as
    // null.
    anim::BeginLocalPoseAccumulation(*pose, first, count, sparse);
}

void EndLocalPoseAccumulationLOD(gr2_local_pose* pose, std::int32_t first, std::int32_t count, std::int32_t firstValid,
                                 std::int32_t validCount, const skeleton* rig, float allowedError,
                                 const std::int32_t* sparse)
{
    anim::EndLocalPoseAccumulationLOD(*pose, first, count, firstValid, validCount, *rig, allowedError, sparse);
}

void BlendLocalPoseMasked(gr2_local_pose* a, float weightWhereZero, float weightWhereOne, const track_mask* mask,
                          const gr2_local_pose* b)
{
    anim::BlendLocalPoseMasked(*a, weightWhereZero, weightWhereOne, mask, *b, nullptr);
}

void CopyLocalPose(const gr2_local_pose* source, gr2_local_pose* destination)
{
    // Source first, destination second: the reverse of CopyTrackMask, so check the order when
    // changing calls to either.
    anim::CopyLocalPose(*source, *destination);
}

void GetBoneWorldTransform(std::int32_t transformStride, const void* transforms, std::int32_t parentStride,
                           const void* parentIndices, std::int32_t boneIndex, gr2_transform* out)
{
    // The void pointers with their strides let transforms and parent indices lie inside larger
    // records. The strides must match the arrays they come with, as the compiler cannot check
    // them; out must not be null.
    anim::GetBoneWorldTransform(transformStride, transforms, parentStride, parentIndices, boneIndex, *out);
}

bool FindBoneByName(const skeleton* rig, const char* name, std::int32_t* index)
{
    // index is dereferenced to form a reference, so it must point at an integer even when the
    // caller wants only the yes or no. rig and name pass on as pointers.
    return anim::FindBoneByName(rig, name, *index);
}

bool FindBoneByNameIgnoringCase(const skeleton* rig, const char* name, std::int32_t* index)
{
    return anim::FindBoneByNameIgnoringCase(rig, name, *index);
}

std::int32_t GetBoneCountForLOD(const skeleton* rig, float allowedError)
{
    return anim::GetBoneCountForLOD(rig, allowedError);
}

track_mask* NewTrackMask(float defaultWeight, std::int32_t boneCount)
{
    return anim::NewTrackMask(defaultWeight, boneCount);
}

void FreeTrackMask(track_mask* mask)
{
    anim::FreeTrackMask(mask);
}

float GetTrackMaskBoneWeight(const track_mask* mask, std::int32_t boneIndex)
{
    return anim::GetTrackMaskBoneWeight(mask, boneIndex);
}

void SetTrackMaskBoneWeight(track_mask* mask, std::int32_t boneIndex, float weight)
{
    anim::SetTrackMaskBoneWeight(mask, boneIndex, weight);
}

bool CopyTrackMask(track_mask* destination, const track_mask* source)
{
    // Destination first, and the bool tells the caller whether the copy was made, where
    // CopyLocalPose returns nothing.
    return anim::CopyTrackMask(destination, source);
}

void InvertTrackMask(track_mask* mask)
{
    anim::InvertTrackMask(mask);
}

std::int32_t ExtractTrackMask(track_mask* mask, std::int32_t boneCount, const skeleton* rig, const char* propertyName,
                              float defaultWeight, bool useParent)
{
    return anim::ExtractTrackMask(mask, boneCount, rig, propertyName, defaultWeight, useParent);
}

void BindNamedWeightsToModel(const unbound_track_mask* list, const model* target, track_mask* mask)
{
    anim::BindNamedWeightsToModel(list, target, mask);
}

bool FindTrackGroupByName(const animation* clip, const char* name, std::int32_t* index)
{
    return anim::FindTrackGroupByName(clip, name, *index);
}

void InitAnimationBindingKey(animation_binding_key* key, const animation* clip, std::int32_t trackGroupIndex)
{
    anim::InitAnimationBindingKey(*key, clip, trackGroupIndex);
}

// The key is storage of the caller's, filled by InitAnimationBindingKey before it is read here. A
// binding obtained this way goes back through ReleaseAnimationBinding.
animation_binding* AcquireAnimationBinding(const animation_binding_key* key)
{
    return anim::AcquireAnimationBinding(*key);
}

void ReleaseAnimationBinding(animation_binding* binding)
{
    anim::ReleaseAnimationBinding(binding);
}

const track_group* GetAnimationBindingTrackGroup(const animation_binding* binding)
{
    // BoundTrackGroup gives a reference, whose address is taken here. The result is therefore not
    // a null to test for, and binding itself must be valid.
    return &BoundTrackGroup(*binding);
}

bool FindVectorTrack(const track_group* group, const char* name, std::uint32_t trackKey, std::int32_t* index)
{
    // trackKey travels with the name, so the outcome of the search can depend on both.
    return FindVectorTrackByName(group, name, trackKey, *index);
}

bool FindTextTrackByName(const track_group* group, const char* name, std::int32_t* index)
{
    return anim::FindTextTrackByName(group, name, *index);
}

RuntimeLogCallback GetLogCallback()
{
    return anim::GetLogCallback();
}

void SetLogCallback(const RuntimeLogCallback* callback)
{
    // The callback is read through the pointer, so null cannot be passed to remove it.
    // GetLogCallback returns its value as an object, so a caller can store that, install another,
    // and later pass the stored object's address here to restore it.
    anim::SetLogCallback(*callback);
}

const char* GetLogMessageOriginString(std::int32_t origin)
{
    return anim::GetLogMessageOriginString(origin);
}

void LogLine(std::int32_t type, std::int32_t category, const char* sourceFile, std::int32_t line, const char* message)
{
    // A null message becomes an empty string, because handing null to %s is undefined in C
    // formatting.
    modelfile::Log(type, category, sourceFile, line, "%s", message != nullptr ? message : "");
}

bool FindTypedMember(const DataTypeMember* type, const void* object, const char* name, MemberLocation* result)
{
    return FindMemberByName(type, object, name, result);
}

// The running checksum lives in the caller's integer: begin once, update for each block of bytes
// in order, then end. None of the three returns a value, so the result is read from *state after
// EndCRC32. Separate integers keep separate checksums apart.
void BeginCRC32(std::uint32_t* state)
{
    anim::BeginCRC32(*state);
}

void UpdateCRC32(std::uint32_t* state, std::int64_t byteCount, const void* bytes)
{
    anim::UpdateCRC32(*state, byteCount, bytes);
}

void EndCRC32(std::uint32_t* state)
{
    anim::EndCRC32(*state);
}

bool NamesEqualIgnoringAsciiCase(const char* a, const char* b)
{
    return anim::NamesEqualIgnoringAsciiCase(a, b);
}
} // namespace Gr2Api
