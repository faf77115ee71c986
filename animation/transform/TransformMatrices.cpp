/*
 * Turns a bone transform into matrices for row vectors. Both builders compute the linear part into
 * a local 3x3 array and write it out transposed; the 4x4 builder then fills in the fourth column
 * and the position row.
 */
#include "animation/transform/TransformMatrices.h"

#include "animation/math/Matrix3Math.h"
#include "animation/math/QuaternionMath.h"
#include "modelfile/types/TransformRecord.h"

namespace anim
{
namespace
{
void LinearPart(const gr2_transform& transform, bool withScaleShear, float* linear)
{
    QuatToRotationMatrix(linear, transform.Orientation);
    if (withScaleShear)
        Mat3Product(linear, linear, transform.ScaleShear);
}

// Row k of the output holds column k of the linear part.
void WriteTransposed(const float* linear, std::int32_t stride, float* out)
{
    // The stride counts floats, and what lies between rows is left untouched. With stride 4,
    // linear[1] (row 0, column 1) goes to out[4], the start of row 1.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            out[row * stride + column] = linear[column * 3 + row];
}
} // namespace

void BuildTransformMatrix(const gr2_transform& transform, float* out)
{
    float linear[9];
    LinearPart(transform, (transform.Flags & HasScaleShear) != 0, linear);
    constexpr std::int32_t RowStride = 4;
    WriteTransposed(linear, RowStride, out);
    for (int row = 0; row < 3; ++row)
        out[row * RowStride + 3] = 0;
    for (int column = 0; column < 3; ++column)
        out[12 + column] = transform.Position[column];
    out[15] = 1;
}

void BuildTransformMatrix3x3(const gr2_transform& transform, std::int32_t stride, float* out)
{
    float linear[9];
    LinearPart(transform, true, linear);
    WriteTransposed(linear, stride, out);
}
} // namespace anim
