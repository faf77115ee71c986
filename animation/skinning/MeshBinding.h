#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace anim
{
struct mesh;
struct skeleton;
struct gr2_world_pose;

// Binds a skinned mesh to skeletons: the mesh names its bones (its bone bindings, in the order vertex
// bone indices count them), and the binding keeps, per bone binding, the index of the named bone in the
// skeleton whose bind pose the mesh was built against (FromSkeleton) and in the skeleton whose pose
// animates it (ToSkeleton). Names are resolved once, exactly (case-sensitive, first bone of the name);
// a name not found maps to bone 0 with an Error (origin MeshBinding), so a mesh with bone bindings and a
// skeleton without bones make no binding (an Error). The record and its maps are one
// allocation; when both skeletons are the same object one map serves both. A finished binding never
// changes and may be read by any number of threads; mesh and skeletons must outlive it.
//
//   gr2_mesh_binding* binding = NewMeshBinding(m, rig, rig);
//   RunMeshDeformer(deformer, BindingFromBoneMap(binding), composites, count, vertices, out);
//   DestroyMeshBinding(binding);

struct gr2_mesh_binding
{
    const mesh* BoundMesh;
    std::int32_t BoneTotal;
    const skeleton* FromSkeleton;
    std::int32_t* FromBoneMap;
    const skeleton* ToSkeleton;
    std::int32_t* ToBoneMap;
};

// Bytes of the one allocation of a binding of the mesh (record and one map, or two maps when the
// skeletons differ). A size beyond the signed 32-bit range, or a negative bone binding count, is a
// parameter-check failure and 0; a skeleton without bones for a mesh with bone bindings gives 0 too.
std::int32_t MeshBindingByteSize(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton);

// Lays the binding out in memory of MeshBindingByteSize bytes (aligned for the record) and resolves the
// names. Null memory, or a mesh MeshBindingByteSize refuses, gives null.
gr2_mesh_binding* LayOutMeshBinding(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton,
                                    void* memory);

// Null when the size is refused or memory runs out.
gr2_mesh_binding* NewMeshBinding(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton);
// Frees a binding NewMeshBinding made; null is ignored.
void DestroyMeshBinding(gr2_mesh_binding* binding);

bool MeshBindingCrossesSkeletons(const gr2_mesh_binding* binding);
// Bytes of a buffer of that many 4x4 float matrices (64 bytes each).
std::int32_t MeshBindingMatrixBytes(const gr2_mesh_binding* binding, std::int32_t boneCount);

// One skinning matrix per mesh bone binding from first to first + count - 1, written consecutively to out
// (16 floats each, row-major): the bind inverse (InverseWorldTransform) of the binding's FromSkeleton bone
// times the world matrix of its ToSkeleton bone in the pose. The buffer serves the direct skinning
// routines. Needs 0 <= first < BoneTotal, count >= 0, first + count <= BoneTotal, every bone of the range
// in FromSkeleton and in the pose, and an out buffer; otherwise a parameter-check failure, nothing written.
void ComputeMeshBindingMatrices(const gr2_mesh_binding* binding, const gr2_world_pose* pose, std::int32_t first,
                                std::int32_t count, float* out);

std::int32_t BindingBoneTotal(const gr2_mesh_binding* binding);
const std::int32_t* BindingFromBoneMap(const gr2_mesh_binding* binding);
const skeleton* BindingFromSkeleton(const gr2_mesh_binding* binding);
const std::int32_t* BindingToBoneMap(const gr2_mesh_binding* binding);
const skeleton* BindingToSkeleton(const gr2_mesh_binding* binding);
const mesh* BindingMesh(const gr2_mesh_binding* binding);
} // namespace anim
