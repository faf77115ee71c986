#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/types/TransformRecord.h"
#include "modelfile/types/UnalignedAccess.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// The model-file records the skeleton code reads, as they lie in loaded file data in the host layout of
// the built-in definitions (SkeletonType, BoneType, ModelType): members back to back without padding, so
// with 64-bit pointers most pointer fields sit at addresses a plain access may not use. The structs are
// packed (alignment 1) and valid at any address; members are read by value. Aggregate members (the
// transform, the matrices) are copied out before they are passed on by address.
//
//   const skeleton& rig = *model.Skeleton;
//   for (std::int32_t b = 0; b < rig.BoneCount; ++b) parent = rig.Bones[b].ParentIndex;

namespace anim
{
// Element i of an array of references in file data (such arrays may lie at any address too).
// This and the record views below are called directly, not through Gr2Api: they read the project's own
// record layout and are not operations of the runtime.
template <typename Record>
Record* ReferenceAt(Record* const* references, std::int32_t i)
{
    return LoadUnaligned<Record*>(references + i);
}

// The number of elements of an array in file data: its count, or 0 when the array is absent or the count
// negative. Counts are taken by value: a packed member may lie where no reference to its type can bind
// (std::max and std::min take references).
inline std::int32_t ElementCount(const void* elements, std::int32_t count)
{
    return elements != nullptr && count > 0 ? count : 0;
}

// A variant reference: the object's data type definition and the object (both null when absent).
struct __attribute__((packed)) variant_reference
{
    const DataTypeMember* Type;
    void* Object;
};

struct __attribute__((packed)) bone
{
    const char* Name;
    // The parent's index, below the bone's own; -1 for a root.
    std::int32_t ParentIndex;
    // The rest transform relative to the parent.
    gr2_transform Transform;
    // The inverse of the rest world matrix (4x4, row vectors).
    float InverseWorldTransform[16];
    // The error introduced by dropping the bone; bones of a skeleton with a LODType are ordered by it.
    float LODError;
    variant_reference ExtendedData;
};

// The first bone's transform and parent index, as the skeleton compositions take them with the stride
// sizeof(bone) (a packed member's address is not taken as a typed pointer).
inline const void* FirstBoneTransform(const bone* bones)
{
    return reinterpret_cast<const unsigned char*>(bones) + offsetof(bone, Transform);
}

inline const void* FirstBoneParentIndex(const bone* bones)
{
    return reinterpret_cast<const unsigned char*>(bones) + offsetof(bone, ParentIndex);
}

// LODType 0: no level of detail.
inline constexpr std::int32_t NoSkeletonLOD = 0;

struct __attribute__((packed)) skeleton
{
    const char* Name;
    std::int32_t BoneCount;
    bone* Bones;
    std::int32_t LODType;
    variant_reference ExtendedData;
};

struct mesh;

// One mesh a model is drawn with (MeshRecords.h).
struct __attribute__((packed)) model_mesh_binding
{
    const mesh* Mesh;
};

// The members of a model the runtime reads; the record goes on with its extended data.
struct __attribute__((packed)) model
{
    const char* Name;
    skeleton* Skeleton;
    gr2_transform InitialPlacement;
    std::int32_t MeshBindingCount;
    model_mesh_binding* MeshBindings;
};
} // namespace anim
