#pragma once

#include "animation/AnimNamespace.h"

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// The vertex layouts the skinning routines are written for, as data type definitions. Each name lists
// the members in order: P Position (3 floats), W2/W4 BoneWeights (2/4 normalised bytes), I2/I4
// BoneIndices (2/4 bytes), I1 BoneIndices (one 32-bit index), N Normal, Tg Tangent, Bn Binormal (3
// floats each), UV TextureCoordinates0 (2 floats). The deformer table compares a mesh's layout with these
// by member type and array width only, never by name.
//
//   MakeMeshDeformer(vertex_layouts::P_W4_I4_N_Tg_UV, vertex_layouts::P_N_Tg_UV, DeformPositionNormalTangent, 0);

namespace anim
{
namespace vertex_layouts
{
extern const DataTypeMember P[];
extern const DataTypeMember P_UV[];
extern const DataTypeMember P_N[];
extern const DataTypeMember P_N_UV[];
extern const DataTypeMember P_N_Tg[];
extern const DataTypeMember P_N_Tg_UV[];
extern const DataTypeMember P_N_UV_Tg[];
extern const DataTypeMember P_N_Tg_Bn[];
extern const DataTypeMember P_N_Tg_Bn_UV[];

extern const DataTypeMember P_I1_N[];
extern const DataTypeMember P_I1_N_Tg[];
extern const DataTypeMember P_I1_N_Tg_Bn[];
extern const DataTypeMember P_I1_N_UV[];
extern const DataTypeMember P_I1_N_Tg_UV[];
extern const DataTypeMember P_I1_N_Tg_Bn_UV[];

extern const DataTypeMember P_W2_I2_N[];
extern const DataTypeMember P_W2_I2_N_Tg[];
extern const DataTypeMember P_W2_I2_N_Tg_Bn[];
extern const DataTypeMember P_W2_I2_UV[];
extern const DataTypeMember P_W2_I2_N_UV[];
extern const DataTypeMember P_W2_I2_N_Tg_UV[];
extern const DataTypeMember P_W2_I2_N_Tg_Bn_UV[];

extern const DataTypeMember P_W4_I4[];
extern const DataTypeMember P_W4_I4_N[];
extern const DataTypeMember P_W4_I4_N_Tg[];
extern const DataTypeMember P_W4_I4_N_Tg_Bn[];
extern const DataTypeMember P_W4_I4_N_UV[];
extern const DataTypeMember P_W4_I4_N_Tg_UV[];
extern const DataTypeMember P_W4_I4_N_Tg_Bn_UV[];
} // namespace vertex_layouts
} // namespace anim
