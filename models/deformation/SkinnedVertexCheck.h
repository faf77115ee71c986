#pragma once

#include <cstdint>

namespace anim
{
struct gr2_mesh_deformer;
} // namespace anim

// Vertex bone indices of a model file's skinned mesh count positions in the mesh's bone bindings, and
// the skinning routines look them up in a table of that many entries. The file is outside input: this
// sets every bone index the deformer would read that lies at or beyond boneTotal to 0, in place, and
// returns how many it changed. A deformer whose source layout has no "BoneIndices" member reads none.
//
//   if (const std::int32_t fixed = ClampVertexBoneIndices(*deformer, count, vertices, boneTotal)) Log(...);
std::int32_t ClampVertexBoneIndices(const anim::gr2_mesh_deformer& deformer, std::int32_t vertexCount, void* vertices,
                                    std::int32_t boneTotal);
