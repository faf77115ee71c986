#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/Curve.h"
#include "animation/curves/CurveFormatId.h"

#include <cstddef>
#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

namespace anim
{
class AggregatePlan;

// The curve format table: 19 fixed rows, one per encoding of curve data, each with the same 13 entries.
// A curve's Format byte selects its row; callers reach the formats only through the operations of
// CurveOperations.h, which look the row up with CurveFormatOf. Entries that take a mutable curve write its
// data (authoring); the others only read it.
//
//   const CurveFormat& format = CurveFormatOf(curve);
//   const std::int32_t knotCount = format.GetKnotCount(curve);

// One planned array of a curve's data: the array member's offset in the data, its element count and where
// its elements go in the planned block.
struct CurvePlacedArray
{
    std::int32_t memberOffset;
    std::int32_t count;
    std::size_t blockOffset;
};

// Where a planned curve's data and its arrays go in the planned block (unused arrays have memberOffset -1).
struct CurveDataPlacement
{
    std::size_t dataOffset;
    CurvePlacedArray arrays[2];
};

struct CurveFormat
{
    // 0: the format's data type definition.
    const DataTypeMember* DataType;
    // 1: the format's name ("DaK16uC16u").
    const char* Name;
    // 2: the number of values of one control point.
    std::int32_t (*GetDimension)(const curve2& curve);
    // 3: the number of knots.
    std::int32_t (*GetKnotCount)(const curve2& curve);
    // 4: the index of the first knot after the time, the last knot's when none is.
    std::int32_t (*FindKnot)(const curve2& curve, float time);
    // 5: the same; the start index is only a hint, which every format ignores.
    std::int32_t (*FindCloseKnot)(const curve2& curve, float time, std::int32_t startIndex);
    // 6: decodes count knots from the first: knot times into knots and count * dimension control values
    // into controls (either may be null); identity is the value an identity curve stands for.
    void (*ExtractKnotValues)(const curve2& curve, std::int32_t first, std::int32_t count, float* knots,
                              float* controls, const float* identity);
    // 7: called before a curve of this format is fitted from samples; no format needs it.
    void (*PrepareFitting)(const void* fittingParameters);
    // 8: called when a builder that was given samples ends; no format needs it.
    void (*NoteUntransformedSamples)(curve2& curve, std::int32_t sampleCount, std::int32_t sampleDimension,
                                     const float* untransformedSamples);
    // 9: encodes knotCount knots and their controls (dimension floats each) into data that entry 10 laid
    // out for these counts. The dimension is at least the format's own.
    void (*SetAllKnotValues)(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                             const float* controls);
    // 10: adds the format's data and arrays for a knot count and dimension to the plan.
    CurveDataPlacement (*PlanCurveData)(AggregatePlan& plan, std::int32_t knotCount, std::int32_t dimension);
    // 11: copies the scalar members and the arrays of a curve of the same format into data laid out for
    // the same counts.
    void (*CopyCurve)(curve2& curve, const curve2& source);
    // 12: control value j of every knot becomes old value swizzles[j] * scales[j] + offsets[j], on the
    // stored encoding. False, with nothing changed, when the swizzle cannot be expressed in the format (a
    // diagonal-only format stores no off-diagonal element to take) or its scratch values cannot be allocated.
    bool (*ScaleOffsetSwizzle)(curve2& curve, std::int32_t dimension, const float* scales, const float* offsets,
                               const std::int32_t* swizzles);
};

// The rows in Format byte order.
extern const CurveFormat* const CurveFormatTable[CurveFormatCount];

// The definition of a row; null for a number outside the table.
const DataTypeMember* CurveFormatDefinition(std::int32_t format);

// The row of a curve without data or with a Format byte outside the table: it reads nothing and acts as
// an identity curve of dimension 0. Every operation goes through it rather than index the table by the
// byte unchecked: a damaged byte would pick a "row" past the table's end and call through whatever lies
// there, and a curve without data would be read through null; an identity curve leaves the bone at rest.
extern const CurveFormat InvalidCurveFormat;

// The row a curve's Format byte names, or the invalid curve's row.
inline const CurveFormat& CurveFormatOf(const curve2& curve)
{
    const unsigned char* data = curve.Data();
    if (data == nullptr || data[CurveFormatByteOffset] >= CurveFormatCount)
        return InvalidCurveFormat;
    return *CurveFormatTable[data[CurveFormatByteOffset]];
}
} // namespace anim
