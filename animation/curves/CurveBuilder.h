#pragma once

#include "animation/AnimNamespace.h"

#include <cstdint>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

namespace anim
{
class curve2;

// Builds new curves (authoring and conversion): a builder is given the target format's definition, the
// degree, dimension and knot count, then the float knots and controls to encode, or a curve of the same
// format to copy; ending it lays the curve out in one block (the curve record first, then its data) and
// encodes or copies into it. Builders come allocated (freed by the end operations) or in the caller's
// memory. Failures log their message with the curve origin and answer null or 0.
//
//   curve_builder* builder = BeginCurve(CurveFormatDefinition(CurveFormatId::DaK16uC16u), 3, 3, knotCount);
//   PushCurveKnotArray(builder, knots);
//   PushCurveControlArray(builder, controls);
//   curve2* curve = EndCurve(builder);
//   ...
//   FreeCurve(curve);

struct curve_builder
{
    // The builder was allocated by BeginCurve or BeginCurveCopy and is freed when it ends.
    bool owned;
    const DataTypeMember* definition;
    // The row of the format table; -1 when the definition matches no row.
    std::int32_t formatIndex;
    std::int32_t degree;
    std::int32_t dimension;
    std::int32_t knotCount;
    const float* knots;
    const float* controls;
    const curve2* source;
    std::int32_t sampleCount;
    std::int32_t sampleDimension;
    const float* transformedSamples;
    const float* untransformedSamples;
};

// A definition that matches no format logs "Invalid format specified for a gr2_curve2 - creating this
// curve will fail". BeginCurve answers null when no builder can be allocated.
curve_builder* BeginCurve(const DataTypeMember* definition, std::int32_t degree, std::int32_t dimension,
                          std::int32_t knotCount);
void BeginCurveInPlace(curve_builder* builder, const DataTypeMember* definition, std::int32_t degree,
                       std::int32_t dimension, std::int32_t knotCount);
// Takes definition, degree, knot count and dimension (0 without knots) from the source, which must live
// until the builder ends.
curve_builder* BeginCurveCopy(const curve2& source);
void BeginCurveCopyInPlace(curve_builder* builder, const curve2& source);

// The arrays are kept by reference until the builder ends; pushing knots or controls forgets a source.
void PushCurveKnotArray(curve_builder* builder, const float* knots);
void PushCurveControlArray(curve_builder* builder, const float* controls);
void PushCurveSampleArrays(curve_builder* builder, std::int32_t sampleCount, std::int32_t sampleDimension,
                           const float* transformedSamples, const float* untransformedSamples);

// Bytes of the curve record and its data, and of the data alone; 0 (logged) for an invalid format or
// counts that cannot be laid out.
std::int32_t GetResultingCurveSize(const curve_builder* builder);
std::int32_t GetResultingCurveDataSize(const curve_builder* builder);

// Allocates the curve and ends the builder into it; FreeCurve releases the result.
curve2* EndCurve(curve_builder* builder);
// Places the curve record at the start of the memory and its data behind it (GetResultingCurveSize
// bytes, aligned for pointers).
curve2* EndCurveInPlace(curve_builder* builder, void* memory);
// Fills the caller's curve record and places only the data in the memory (GetResultingCurveDataSize bytes).
curve2* EndCurveDataInPlace(curve_builder* builder, curve2* curve, void* memory);
// Frees an allocated builder without ending it.
void AbortCurveBuilder(curve_builder* builder);

void FreeCurve(curve2* curve);
// GetResultingCurveSize of a copy of the curve.
std::int32_t GetCurveCopySize(const curve2& curve);
} // namespace anim
