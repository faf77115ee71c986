// The formats that store floats as they are: keyframes, knots with controls, the identity and the three
// constants.
#include "animation/curves/CurveFormatRows.h"
#include "animation/curves/CurveFormatSupport.h"
#include "animation/curves/CurveFormatTypes.h"
#include "animation/curves/KnotSearch.h"

#include <algorithm>
#include <cstring>

namespace anim
{
namespace
{
// Array offsets come from the format's shape at compile time, so the readers and encoders below
// agree on where an array lies. For DaK32fC32f, array 0 holds the knots and array 1 the controls,
// the same order in which PlanKnots passes their counts.
constexpr std::int32_t KeyframesControls = CurveDataShapeFor(CurveFormatId::DaKeyframes32f).arrays[0].offset;
constexpr std::int32_t KnotsArray = CurveDataShapeFor(CurveFormatId::DaK32fC32f).arrays[0].offset;
constexpr std::int32_t KnotControlsArray = CurveDataShapeFor(CurveFormatId::DaK32fC32f).arrays[1].offset;
constexpr std::int32_t ConstantControls = CurveDataShapeFor(CurveFormatId::DaConstant32f).arrays[0].offset;

std::int32_t ShortField(const curve2& curve)
{
    return LoadCurveField<std::int16_t>(curve.Data(), CurveField::Short);
}

void SetShortField(curve2& curve, std::int32_t value)
{
    // The field is a signed 16-bit integer, so a dimension must be at most 32767 to read back
    // unchanged through ShortField.
    StoreCurveField(curve.Data(), CurveField::Short, static_cast<std::int16_t>(value));
}

CurveArray ArrayAt(const curve2& curve, std::int32_t offset)
{
    return LoadCurveArray(curve.Data(), offset);
}

// Formats that stand for one value write it once for any count of knots asked for, and nothing for none
// (so that a caller's output of count * dimension floats is never overrun).

// Encoders copy no more than the arrays planned for the curve hold: a builder or caller whose counts
// differ from the planned ones would otherwise write past the curve's memory.

// A format whose only knot is at time 0 writes it when asked.
void WriteKnotZero(float* knots)
{
    // A caller that wants only controls passes null knots.
    if (knots != nullptr)
        knots[0] = 0.0f;
}

// DaKeyframes32f: Dimension floats per keyframe, no knot times.

std::int32_t KeyframesKnotCount(const curve2& curve)
{
    // The count is not stored but derived: 12 floats of dimension 4 are 3 keyframes.
    return CountQuotient(ArrayAt(curve, KeyframesControls).count, ShortField(curve));
}

void ExtractKeyframes(const curve2& curve, std::int32_t first, std::int32_t count, float*, float* controls,
                      const float*)
{
    if (controls == nullptr)
        return;
    // The 64-bit type carries into the products below, so they do not overflow for large curves.
    // With dimension 4, first 2 and count 3, 12 floats are copied from float 8 on. The range is
    // not checked here: first + count must not exceed the knot count.
    const std::int64_t dimension = ShortField(curve);
    const float* values = FloatElements(ArrayAt(curve, KeyframesControls));
    CopyFloats(controls, count * dimension, values + first * dimension, count * dimension);
}

void EncodeKeyframes(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float*, const float* controls)
{
    // KeyframesKnotCount divides by this field, so the keyframes cannot be counted until it is
    // stored.
    SetShortField(curve, dimension);
    const CurveArray values = ArrayAt(curve, KeyframesControls);
    // The limit on the destination is the count already stored in the curve, so the planned array
    // must be in place before encoding. The product is widened first: 100000 keyframes of
    // dimension 30000 are 3000000000 floats, past the 32-bit range.
    CopyFloats(MutableFloatElements(values), values.count, controls, std::int64_t{knotCount} * dimension);
}

CurveDataPlacement PlanKeyframes(AggregatePlan& plan, std::int32_t knotCount, std::int32_t dimension)
{
    return PlanCurveDataByShape(plan, CurveFormatId::DaKeyframes32f, std::int64_t{dimension} * knotCount, 0);
}

bool SwizzleFloatArray(const CurveArray& values, std::int32_t dimension, const float* scales, const float* offsets,
                       const std::int32_t* swizzles)
{
    // The number of vectors follows from the caller's dimension, not from one read from the curve:
    // 12 floats at dimension 3 are transformed in place as 4 vectors.
    return ScaleOffsetSwizzleVectors(MutableFloatElements(values), CountQuotient(values.count, dimension), dimension,
                                     scales, offsets, swizzles);
}

bool SwizzleKeyframes(curve2& curve, std::int32_t dimension, const float* scales, const float* offsets,
                      const std::int32_t* swizzles)
{
    return SwizzleFloatArray(ArrayAt(curve, KeyframesControls), dimension, scales, offsets, swizzles);
}

// DaK32fC32f: float knots and dimension floats per knot.

std::int32_t KnotsDimension(const curve2& curve)
{
    // No dimension is stored; 12 controls over 4 knots give 3. The controls must be a whole
    // multiple of the knots: no dimension reproduces 10 controls over 4 knots, so
    // CountsAreConsistent rejects such a curve.
    return CountQuotient(ArrayAt(curve, KnotControlsArray).count, ArrayAt(curve, KnotsArray).count);
}

std::int32_t KnotsKnotCount(const curve2& curve)
{
    return ArrayAt(curve, KnotsArray).count;
}

std::int32_t FindFloatKnot(const curve2& curve, float time)
{
    const CurveArray knots = ArrayAt(curve, KnotsArray);
    // Knots are compared by bit pattern and the time's sign is dropped, so stored knots must be
    // ascending and not negative.
    return FindKnotFloat32(knots.count, FloatElements(knots), time);
}

void ExtractKnots(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                  const float*)
{
    // Times and controls are fetched independently, and either pointer may be null. A first of 2
    // skips 2 times here but 2 * dimension floats in the controls.
    if (knots != nullptr)
        CopyFloats(knots, count, FloatElements(ArrayAt(curve, KnotsArray)) + first, count);
    if (controls != nullptr)
    {
        const std::int64_t dimension = KnotsDimension(curve);
        const float* values = FloatElements(ArrayAt(curve, KnotControlsArray));
        CopyFloats(controls, count * dimension, values + first * dimension, count * dimension);
    }
}

void EncodeKnots(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                 const float* controls)
{
    const CurveArray knotArray = ArrayAt(curve, KnotsArray);
    const CurveArray controlArray = ArrayAt(curve, KnotControlsArray);
    // Each array is limited by its own stored count, so both must have been placed with the counts
    // from PlanKnots before this runs.
    CopyFloats(MutableFloatElements(knotArray), knotArray.count, knots, knotCount);
    CopyFloats(MutableFloatElements(controlArray), controlArray.count, controls, std::int64_t{knotCount} * dimension);
}

CurveDataPlacement PlanKnots(AggregatePlan& plan, std::int32_t knotCount, std::int32_t dimension)
{
    return PlanCurveDataByShape(plan, CurveFormatId::DaK32fC32f, knotCount, std::int64_t{dimension} * knotCount);
}

bool SwizzleKnots(curve2& curve, std::int32_t dimension, const float* scales, const float* offsets,
                  const std::int32_t* swizzles)
{
    // Only the controls are transformed; the knot times stay as they are, so FindFloatKnot answers
    // the same afterwards.
    return SwizzleFloatArray(ArrayAt(curve, KnotControlsArray), dimension, scales, offsets, swizzles);
}

// DaIdentity: no data but its Dimension; stands for the caller's identity vector.

void ExtractIdentity(const curve2& curve, std::int32_t, std::int32_t count, float* knots, float* controls,
                     const float* identity)
{
    if (count <= 0)
        return;
    // Only a request for exactly one knot sets a time. For count 3 the knots are left untouched,
    // while the identity vector is still written once.
    if (count == 1)
        WriteKnotZero(knots);
    // A caller that passes no identity vector has no value to give: copying it would read through a null
    // pointer.
    if (controls != nullptr && identity != nullptr)
        CopyFloats(controls, ShortField(curve), identity, ShortField(curve));
}

void EncodeIdentity(curve2& curve, std::int32_t, std::int32_t dimension, const float*, const float*)
{
    // The dimension is all that is kept, and ExtractIdentity uses it as the number of floats to
    // copy. The shared identity curve in CurveValidation.cpp leaves it 0, so no floats are taken
    // from the caller's vector.
    SetShortField(curve, dimension);
}

CurveDataPlacement PlanIdentity(AggregatePlan& plan, std::int32_t, std::int32_t)
{
    return PlanCurveDataByShape(plan, CurveFormatId::DaIdentity, 0, 0);
}

// DaConstant32f: one vector of any dimension.

std::int32_t ConstantDimension(const curve2& curve)
{
    // With a single vector stored, the number of floats is the dimension itself.
    return ArrayAt(curve, ConstantControls).count;
}

void ExtractConstant(const curve2& curve, std::int32_t, std::int32_t count, float* knots, float* controls, const float*)
{
    if (count <= 0)
        return;
    // Unlike in ExtractIdentity, a time is set for every positive count, but only in the first
    // slot: for count 3, knots[1] and knots[2] keep what they held.
    WriteKnotZero(knots);
    const CurveArray values = ArrayAt(curve, ConstantControls);
    if (controls != nullptr)
        CopyFloats(controls, values.count, FloatElements(values), values.count);
}

// Keeps the first vector only; knotCount merely tells whether there is one, and the controls of
// later knots are ignored.
void EncodeConstant(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float*, const float* controls)
{
    const CurveArray values = ArrayAt(curve, ConstantControls);
    // A builder without knots may end with no controls at all: there is no first vector to read.
    if (knotCount > 0)
        CopyFloats(MutableFloatElements(values), values.count, controls, dimension);
}

CurveDataPlacement PlanConstant(AggregatePlan& plan, std::int32_t, std::int32_t dimension)
{
    // Space depends on the dimension alone: 1 knot or 50 knots of dimension 9 both plan 9 floats.
    return PlanCurveDataByShape(plan, CurveFormatId::DaConstant32f, dimension, 0);
}

bool SwizzleConstant(curve2& curve, std::int32_t dimension, const float* scales, const float* offsets,
                     const std::int32_t* swizzles)
{
    return SwizzleFloatArray(ArrayAt(curve, ConstantControls), dimension, scales, offsets, swizzles);
}

// D3Constant32f and D4Constant32f: one vector of Dimension floats inside the data.

template <std::int32_t Dimension>
void ExtractFixedConstant(const curve2& curve, std::int32_t, std::int32_t count, float* knots, float* controls,
                          const float*)
{
    if (count <= 0)
        return;
    WriteKnotZero(knots);
    // The vector lies at a fixed byte offset inside the data, and a byte copy needs no float
    // alignment there.
    if (controls != nullptr)
        std::memcpy(controls, curve.Data() + CurveField::ConstantControls, Dimension * sizeof(float));
}

// The dimension argument is ignored: the template argument fixes the copy at 12 or 16 bytes, so
// controls must hold at least 3 or 4 floats.
template <std::int32_t Dimension>
void EncodeFixedConstant(curve2& curve, std::int32_t knotCount, std::int32_t, const float*, const float* controls)
{
    // As for DaConstant32f: without knots there may be no controls to read.
    if (knotCount > 0)
        std::memcpy(curve.Data() + CurveField::ConstantControls, controls, Dimension * sizeof(float));
}

template <std::int32_t Format>
CurveDataPlacement PlanFixedConstant(AggregatePlan& plan, std::int32_t, std::int32_t)
{
    // Both array counts are 0 because the vector is part of the fixed-size data, whatever knot
    // count or dimension is asked for.
    return PlanCurveDataByShape(plan, Format, 0, 0);
}

template <std::int32_t Dimension>
bool SwizzleFixedConstant(curve2& curve, std::int32_t, const float* scales, const float* offsets,
                          const std::int32_t* swizzles)
{
    // The transform works on an aligned local copy, which is stored back only on success, so a
    // refused swizzle leaves the curve unchanged.
    float values[Dimension];
    std::memcpy(values, curve.Data() + CurveField::ConstantControls, sizeof(values));
    if (!ScaleOffsetSwizzleVectors(values, 1, Dimension, scales, offsets, swizzles))
        return false;
    std::memcpy(curve.Data() + CurveField::ConstantControls, values, sizeof(values));
    return true;
}
} // namespace

// Entries are matched to members by position. The dimension function comes before the knot count
// function, and both have the same signature, so swapping them would compile and exchange the two
// values. Keyframes store no times, hence KnotZero in place of a search.
const CurveFormat DaKeyframes32fFormat = {
    CurveDataTypeDaKeyframes32f,
    "DaKeyframes32f",
    &ShortField,
    &KeyframesKnotCount,
    &KnotZero,
    &FindKnotIgnoringStart<KnotZero>,
    &ExtractKeyframes,
    &PrepareFittingNothing,
    &NoteUntransformedSamplesNothing,
    &EncodeKeyframes,
    &PlanKeyframes,
    &CopyCurveByShape,
    &SwizzleKeyframes,
};

// The one row here that searches stored times; FindFloatKnot serves both the plain entry and,
// wrapped, the one that takes a start.
const CurveFormat DaK32fC32fFormat = {
    CurveDataTypeDaK32fC32f,
    "DaK32fC32f",
    &KnotsDimension,
    &KnotsKnotCount,
    &FindFloatKnot,
    &FindKnotIgnoringStart<FindFloatKnot>,
    &ExtractKnots,
    &PrepareFittingNothing,
    &NoteUntransformedSamplesNothing,
    &EncodeKnots,
    &PlanKnots,
    &CopyCurveByShape,
    &SwizzleKnots,
};

// The knot count is 0, so a test for knots alone would refuse this format;
// CurveOrIdentityOfDimension therefore asks for identity first. There are no stored floats to
// swizzle.
const CurveFormat DaIdentityFormat = {
    CurveDataTypeDaIdentity,
    "DaIdentity",
    &ShortField,
    &FixedKnotCount<0>,
    &KnotZero,
    &FindKnotIgnoringStart<KnotZero>,
    &ExtractIdentity,
    &PrepareFittingNothing,
    &NoteUntransformedSamplesNothing,
    &EncodeIdentity,
    &PlanIdentity,
    &CopyCurveByShape,
    &SwizzleNothing,
};

const CurveFormat DaConstant32fFormat = {
    CurveDataTypeDaConstant32f,
    "DaConstant32f",
    &ConstantDimension,
    &FixedKnotCount<1>,
    &KnotZero,
    &FindKnotIgnoringStart<KnotZero>,
    &ExtractConstant,
    &PrepareFittingNothing,
    &NoteUntransformedSamplesNothing,
    &EncodeConstant,
    &PlanConstant,
    &CopyCurveByShape,
    &SwizzleConstant,
};

// Dimension and knot count are constants of the format, not read from the curve. The 3 must agree
// in the dimension, extract, encode and swizzle entries, as must the 4 in the next row.
const CurveFormat D3Constant32fFormat = {
    CurveDataTypeD3Constant32f,
    "D3Constant32f",
    &FixedDimension<3>,
    &FixedKnotCount<1>,
    &KnotZero,
    &FindKnotIgnoringStart<KnotZero>,
    &ExtractFixedConstant<3>,
    &PrepareFittingNothing,
    &NoteUntransformedSamplesNothing,
    &EncodeFixedConstant<3>,
    &PlanFixedConstant<CurveFormatId::D3Constant32f>,
    &CopyCurveByShape,
    &SwizzleFixedConstant<3>,
};

const CurveFormat D4Constant32fFormat = {
    CurveDataTypeD4Constant32f,
    "D4Constant32f",
    &FixedDimension<4>,
    &FixedKnotCount<1>,
    &KnotZero,
    &FindKnotIgnoringStart<KnotZero>,
    &ExtractFixedConstant<4>,
    &PrepareFittingNothing,
    &NoteUntransformedSamplesNothing,
    &EncodeFixedConstant<4>,
    &PlanFixedConstant<CurveFormatId::D4Constant32f>,
    &CopyCurveByShape,
    &SwizzleFixedConstant<4>,
};
} // namespace anim
