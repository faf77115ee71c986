#pragma once

#include "animation/AnimNamespace.h"
#include "animation/records/ModelRecords.h"

#include <cstdint>

// The mesh records of model files that skinning reads, as they lie in loaded file data in the host layout
// of the built-in definitions (MeshType, BoneBindingType): packed structs, valid at any address, read by
// value (see ModelRecords.h). A mesh names the bones it is skinned to in its bone bindings; a vertex's
// bone indices count positions in that list, not skeleton bones.
//
//   const bone_binding* bindings = m.BoneBindings;
//   for (std::int32_t i = 0; i < m.BoneBindingCount; ++i) name = bindings[i].BoneName;

namespace anim
{
struct __attribute__((packed)) bone_binding
{
    const char* BoneName;
    // The box around the bone's vertices, in the bone's bind space.
    float OBBMin[3];
    float OBBMax[3];
    std::int32_t TriangleIndexCount;
    std::int32_t* TriangleIndices;
};

// One morph target of a mesh: a named second set of vertices (or of offsets from the mesh's vertices).
struct __attribute__((packed)) morph_target
{
    const char* ScalarName;
    // The vertex data record, as the mesh's PrimaryVertexData.
    const void* VertexData;
    // Non-zero: the vertices are offsets from the mesh's.
    std::int32_t DataIsDeltas;
};

struct __attribute__((packed)) mesh
{
    const char* Name;
    // The vertex data record (its Vertices member holds the vertex layout and array).
    const void* PrimaryVertexData;
    std::int32_t MorphTargetCount;
    morph_target* MorphTargets;
    const void* PrimaryTopology;
    std::int32_t MaterialBindingCount;
    const void* MaterialBindings;
    std::int32_t BoneBindingCount;
    bone_binding* BoneBindings;
    variant_reference ExtendedData;
};
} // namespace anim
