/*
 * Defines the vertex layouts that deformer rows and callers name, as arrays of member descriptions
 * closed by an end marker. The arrays are put together from one shared description per kind of
 * member, so a position or normal is described alike in all of them. Member order is the byte
 * order within a vertex, and the skinning routines' fixed offsets depend on it.
 */
#include "animation/skinning/VertexLayouts.h"

#include "modelfile/types/DataTypeMember.h"

namespace anim
{
namespace
{
// Component counts of the members; with 32-bit reals a Vector3 member takes 12 bytes and a Vector2
// member 8.
constexpr int Vector3 = 3;
constexpr int Vector2 = 2;
constexpr int OneIndex = 1;
constexpr int TwoBones = 2;
constexpr int FourBones = 4;

// These descriptions stay above the arrays, which copy them: objects of one source file are
// initialised in the order of their definitions.
const DataTypeMember Position{Real32Member, "Position", nullptr, Vector3};
const DataTypeMember Normal{Real32Member, "Normal", nullptr, Vector3};
const DataTypeMember Tangent{Real32Member, "Tangent", nullptr, Vector3};
const DataTypeMember Binormal{Real32Member, "Binormal", nullptr, Vector3};
const DataTypeMember TexCoords{Real32Member, "TextureCoordinates0", nullptr, Vector2};
// Weights are normalised bytes, where 255 stands for 1, while indices are plain bytes. The
// two-bone and four-bone variants share their member names, so width alone tells them apart.
const DataTypeMember Weights2{NormalUInt8Member, "BoneWeights", nullptr, TwoBones};
const DataTypeMember Indices2{UInt8Member, "BoneIndices", nullptr, TwoBones};
const DataTypeMember Weights4{NormalUInt8Member, "BoneWeights", nullptr, FourBones};
const DataTypeMember Indices4{UInt8Member, "BoneIndices", nullptr, FourBones};
// One 32-bit index fills the same 4 bytes as two weights and two indices, so the normal starts at
// byte 16 in both P_I1_N and P_W2_I2_N. With four bones it starts at byte 20.
const DataTypeMember Index1{UInt32Member, "BoneIndices", nullptr, OneIndex};
// A default-initialised member closes each array; without it a reader would run on past the last
// real member.
const DataTypeMember VertexLayoutsEnd{};
} // namespace

namespace vertex_layouts
{
const DataTypeMember P[] = {Position, VertexLayoutsEnd};
const DataTypeMember P_UV[] = {Position, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_N[] = {Position, Normal, VertexLayoutsEnd};
const DataTypeMember P_N_UV[] = {Position, Normal, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_N_Tg[] = {Position, Normal, Tangent, VertexLayoutsEnd};
const DataTypeMember P_N_Tg_UV[] = {Position, Normal, Tangent, TexCoords, VertexLayoutsEnd};
// Has the same 44 bytes as P_N_Tg_UV, but the tangent lies at byte 32 instead of 24, so the two
// are not interchangeable.
const DataTypeMember P_N_UV_Tg[] = {Position, Normal, TexCoords, Tangent, VertexLayoutsEnd};
const DataTypeMember P_N_Tg_Bn[] = {Position, Normal, Tangent, Binormal, VertexLayoutsEnd};
const DataTypeMember P_N_Tg_Bn_UV[] = {Position, Normal, Tangent, Binormal, TexCoords, VertexLayoutsEnd};

const DataTypeMember P_I1_N[] = {Position, Index1, Normal, VertexLayoutsEnd};
const DataTypeMember P_I1_N_Tg[] = {Position, Index1, Normal, Tangent, VertexLayoutsEnd};
const DataTypeMember P_I1_N_Tg_Bn[] = {Position, Index1, Normal, Tangent, Binormal, VertexLayoutsEnd};
const DataTypeMember P_I1_N_UV[] = {Position, Index1, Normal, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_I1_N_Tg_UV[] = {Position, Index1, Normal, Tangent, TexCoords, VertexLayoutsEnd};
// 12 + 4 + 36 + 8 = 60 bytes, the source size PerVertexBody computes for one bone and three
// directions.
const DataTypeMember P_I1_N_Tg_Bn_UV[] = {Position, Index1, Normal, Tangent, Binormal, TexCoords, VertexLayoutsEnd};

const DataTypeMember P_W2_I2_N[] = {Position, Weights2, Indices2, Normal, VertexLayoutsEnd};
const DataTypeMember P_W2_I2_N_Tg[] = {Position, Weights2, Indices2, Normal, Tangent, VertexLayoutsEnd};
const DataTypeMember P_W2_I2_N_Tg_Bn[] = {Position, Weights2, Indices2, Normal, Tangent, Binormal, VertexLayoutsEnd};
const DataTypeMember P_W2_I2_UV[] = {Position, Weights2, Indices2, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_W2_I2_N_UV[] = {Position, Weights2, Indices2, Normal, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_W2_I2_N_Tg_UV[] = {Position, Weights2, Indices2, Normal, Tangent, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_W2_I2_N_Tg_Bn_UV[] = {Position, Weights2, Indices2, Normal, Tangent, Binormal, TexCoords, VertexLayoutsEnd};

// Position and bone data alone, 20 bytes, with no direction to turn.
const DataTypeMember P_W4_I4[] = {Position, Weights4, Indices4, VertexLayoutsEnd};
const DataTypeMember P_W4_I4_N[] = {Position, Weights4, Indices4, Normal, VertexLayoutsEnd};
const DataTypeMember P_W4_I4_N_Tg[] = {Position, Weights4, Indices4, Normal, Tangent, VertexLayoutsEnd};
const DataTypeMember P_W4_I4_N_Tg_Bn[] = {Position, Weights4, Indices4, Normal, Tangent, Binormal, VertexLayoutsEnd};
const DataTypeMember P_W4_I4_N_UV[] = {Position, Weights4, Indices4, Normal, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_W4_I4_N_Tg_UV[] = {Position, Weights4, Indices4, Normal, Tangent, TexCoords, VertexLayoutsEnd};
const DataTypeMember P_W4_I4_N_Tg_Bn_UV[] = {Position, Weights4, Indices4, Normal, Tangent, Binormal, TexCoords, VertexLayoutsEnd};
} // namespace vertex_layouts
} // namespace anim
