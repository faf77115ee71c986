#pragma once

class Matrix4;
class Transform;
namespace modelfile
{
struct gr2_transform;
} // namespace modelfile

// Bone transforms and 4x4 matrices between the model runtime and the engine. The runtime keeps
// quaternions x, y, z, w and matrices for row vectors (translation in row 3); the engine keeps
// quaternions w first and matrices for column vectors (translation in column 3), so a matrix crosses over
// transposed. Runtime matrices are 16 floats row by row; pass packed file members copied out first.
//
//   Transform bind;
//   Gr2Conversion::ToTransform(rig.Bones[b].Transform, bind);
//   Matrix4 world;
//   Gr2Conversion::MatrixFromGr2(worldPoseMatrix, world);
namespace Gr2Conversion
{
// Position, rotation and the diagonal of the scale-shear as the scale; the flags and any shear are lost.
void ToTransform(const modelfile::gr2_transform& source, Transform& out);
// Position, rotation and a diagonal scale-shear of the scale, the flags derived from the values.
void FromTransform(const Transform& source, modelfile::gr2_transform& out);

// out[r][c] = source[c][r]; source and out may be the same matrix.
void TransposeMatrix(const float* source, float* out);
void MatrixFromGr2(const float* source, Matrix4& out);
void MatrixToGr2(const Matrix4& source, float* out);
// The same crossing between two plain 4 x 4 float arrays.
void CopyMatrix(const float* source, float* out);
// The transform's composite matrix (rotation and scale-shear, then position) in the engine's layout.
void TransformToMatrix(const modelfile::gr2_transform& source, Matrix4& out);
} // namespace Gr2Conversion
