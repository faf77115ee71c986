#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

namespace anim
{
struct gr2_mesh_binding;
struct gr2_mesh_deformer;
struct mesh;
struct skeleton;
} // namespace anim

// The flat entries through which the engine's mesh bindings, deformers and mesh conversion reach mesh
// bindings, skinning routines and a mesh's vertices and indices. Each forwards unchanged to the
// operation its comment names (MeshBinding.h, MeshDeformer.h, the reader's mesh accessors); results and
// failures are that operation's. MeshIsRigid has a body of its own.
//
//   gr2_mesh_binding* binding = Gr2Api::NewMeshBinding(m, rig, rig);
//   Gr2Api::DeformVertices(deformer, Gr2Api::GetMeshBindingFromBoneIndices(binding), composites,
//                          Gr2Api::GetMeshVertexCount(m), Gr2Api::GetMeshVertices(m), out);
namespace Gr2Api
{
using namespace anim;

// NewMeshBinding and DestroyMeshBinding; BindingMesh, BindingFromSkeleton, BindingToSkeleton, BindingBoneTotal,
// BindingFromBoneMap and BindingToBoneMap.
gr2_mesh_binding* NewMeshBinding(const mesh* boundMesh, const skeleton* fromSkeleton, const skeleton* toSkeleton);
void FreeMeshBinding(gr2_mesh_binding* binding);
const mesh* GetMeshBindingMesh(const gr2_mesh_binding* binding);
std::int32_t GetMeshBindingBoneCount(const gr2_mesh_binding* binding);
const skeleton* GetMeshBindingFromSkeleton(const gr2_mesh_binding* binding);
const skeleton* GetMeshBindingToSkeleton(const gr2_mesh_binding* binding);
const std::int32_t* GetMeshBindingFromBoneIndices(const gr2_mesh_binding* binding);
const std::int32_t* GetMeshBindingToBoneIndices(const gr2_mesh_binding* binding);

// MakeMeshDeformer (the process-wide table), DestroyMeshDeformer, MeshDeformerIsAccelerated and
// RunMeshDeformer.
gr2_mesh_deformer* NewMeshDeformer(const DataTypeMember* sourceLayout, const DataTypeMember* destLayout,
                                   std::int32_t kind, std::int32_t tailMode);
void FreeMeshDeformer(gr2_mesh_deformer* deformer);
bool MeshDeformerIsAccelerated(const gr2_mesh_deformer* deformer);
void DeformVertices(const gr2_mesh_deformer* deformer, const std::int32_t* matrixIndices, const float* matrixBuffer,
                    std::int32_t vertexCount, const void* sourceVertices, void* destVertices);

// A mesh's vertex count and vertex records (the reader's MeshVertices), index count, index width in bytes
// (4 or 2; 0 without indices) and index array (the reader's MeshIndexTotal, MeshIndexWidth,
// MeshIndexArray). Rigid: at most one bone binding. The engine reads a mesh's vertices and indices
// through these entries alone.
std::int32_t GetMeshVertexCount(const mesh* m);
const void* GetMeshVertices(const mesh* m);
bool MeshIsRigid(const mesh* m);
std::int32_t GetMeshIndexCount(const mesh* m);
std::int32_t GetMeshIndexSize(const mesh* m);
const void* GetMeshIndices(const mesh* m);
} // namespace Gr2Api
