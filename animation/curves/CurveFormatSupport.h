#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/Curve.h"
#include "animation/curves/CurveDataLayout.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveQuantisation.h"
#include "foundation/core/NonCopyable.h"

#include <cstdint>

// What the curve formats share: the entries every row uses alike (the fitting and sample hooks, planning
// and copying by the format's data shape), count arithmetic that survives damaged counts, typed views of
// array elements and the swizzle steps over float vectors, scales and word groups. Used by the format
// rows only.
//
//   const CurveArray controls = LoadCurveArray(curve.Data(), Shape.arrays[0].offset);
//   const float* values = FloatElements(controls);

namespace anim
{
// The name under which the curve module reports to the runtime's log.
inline constexpr const char* CurveSourceFile = "gr2_curve";

// a / b as a signed integer division; 0 for b = 0 and the wrapped value for the one quotient that does not
// fit (the minimum divided by -1), so that damaged counts never trap.
inline std::int32_t CountQuotient(std::int32_t a, std::int32_t b)
{
    if (b == 0)
        return 0;
    return b == -1 ? static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(a)) : a / b;
}

inline const float* FloatElements(const CurveArray& array)
{
    return reinterpret_cast<const float*>(array.elements);
}

inline float* MutableFloatElements(const CurveArray& array)
{
    return reinterpret_cast<float*>(array.elements);
}

template <typename Word>
Word* WordElements(const CurveArray& array)
{
    return reinterpret_cast<Word*>(array.elements);
}

// Copies as many floats as both counts allow (none for a count of 0 or less).
void CopyFloats(float* to, std::int64_t toCount, const float* from, std::int64_t fromCount);

// Entries 7 and 8: no format needs them.
void PrepareFittingNothing(const void* fittingParameters);
void NoteUntransformedSamplesNothing(curve2& curve, std::int32_t sampleCount, std::int32_t sampleDimension,
                                     const float* untransformedSamples);

// Entry 12 of formats whose controls no swizzle changes.
inline bool SwizzleNothing(curve2&, std::int32_t, const float*, const float*, const std::int32_t*)
{
    return true;
}

// Entry 10 for every format: the format's data (4-byte aligned), then its arrays with the given counts,
// each aligned to its element size.
CurveDataPlacement PlanCurveDataByShape(AggregatePlan& plan, std::int32_t format, std::int64_t firstCount,
                                        std::int64_t secondCount);

// Points the curve at data laid out by a plan in the block: clears the planned bytes, stores the array
// members, the Format and Degree bytes, and the curve's definition and data pointer.
void PlaceCurveData(const CurveDataPlacement& placement, std::size_t plannedSize, unsigned char* block, curve2& curve,
                    const DataTypeMember* definition, std::int32_t format, std::int32_t degree);

// Entry 11 for every format: the scalar members behind the Format and Degree bytes, then each array as far
// as both the source's and the destination's count reach.
void CopyCurveByShape(curve2& curve, const curve2& source);

// Entries of formats with a fixed dimension or knot count, and entry 4 of formats whose only knot is 0.
template <std::int32_t Dimension>
std::int32_t FixedDimension(const curve2&)
{
    return Dimension;
}

template <std::int32_t KnotCount>
std::int32_t FixedKnotCount(const curve2&)
{
    return KnotCount;
}

inline std::int32_t KnotZero(const curve2&, float)
{
    return 0;
}

// The knot scale of a format's "OneOverKnotScaleTrunc" member.
inline float TruncatedKnotScaleOf(const curve2& curve)
{
    return KnotScaleFromTruncated(LoadCurveField<std::uint16_t>(curve.Data(), CurveField::Short));
}

// Stores the truncated knot scale for the knots into the "OneOverKnotScaleTrunc" member, and the knots as
// words quantised with it.
template <typename Word>
void EncodeTruncatedKnots(curve2& curve, std::int32_t knotCount, const float* knots, Word* words)
{
    const std::uint16_t truncated = TruncateKnotScale(EncodingKnotScale(knotCount, knots, WordMaximum<Word>));
    StoreCurveField(curve.Data(), CurveField::Short, truncated);
    EncodeKnotWords(knotCount, knots, KnotScaleFromTruncated(truncated), words);
}

// Entry 4 and the knot decoding of formats that keep quantised knots at the start of their "KnotsControls"
// array. Format provides Word, KnotsControls(curve), KnotCount(curve) and KnotScale(curve).
template <class Format>
std::int32_t FindWordKnot(const curve2& curve, float time)
{
    const auto* words = WordElements<const typename Format::Word>(Format::KnotsControls(curve));
    return FindKnotInWords(Format::KnotCount(curve), words, QuantisedKnotKey(Format::KnotScale(curve), time));
}

template <class Format>
void DecodeWordKnots(const curve2& curve, std::int32_t first, std::int32_t count, float* knots)
{
    if (knots == nullptr)
        return;
    const auto* words = WordElements<const typename Format::Word>(Format::KnotsControls(curve));
    DecodeKnotWords(words + first, count, 1.0f / Format::KnotScale(curve), knots);
}

// Entry 5 of a format whose entry 4 is Find.
template <std::int32_t (*Find)(const curve2&, float)>
std::int32_t FindKnotIgnoringStart(const curve2& curve, float time, std::int32_t)
{
    return Find(curve, time);
}

// Entry 4 of a format family: its own FindKnot, or the search over quantised knots.
template <class Format>
constexpr auto FindKnotOf()
{
    if constexpr (requires { &Format::FindKnot; })
        return &Format::FindKnot;
    else
        return &FindWordKnot<Format>;
}

// The row of a format family's type, which provides KnotCount, Extract, Encode, Plan and Swizzle (and
// FindKnot unless its knots are quantised words), with the family's dimension entry.
template <class Format>
constexpr CurveFormat MakeCurveFormatRow(const DataTypeMember* definition, const char* name,
                                         std::int32_t (*dimension)(const curve2&))
{
    return {definition,
            name,
            dimension,
            &Format::KnotCount,
            FindKnotOf<Format>(),
            &FindKnotIgnoringStart<FindKnotOf<Format>()>,
            &Format::Extract,
            &PrepareFittingNothing,
            &NoteUntransformedSamplesNothing,
            &Format::Encode,
            &Format::Plan,
            &CopyCurveByShape,
            &Format::Swizzle};
}

// Scratch floats for one operation: inline for small counts, from the runtime's allocation pair beyond.
class CurveScratch : private NonCopyable
{
public:
    explicit CurveScratch(std::int64_t count);
    ~CurveScratch() override;
    // Null when the memory could not be had.
    float* Values() const { return m_values; }

private:
    static constexpr std::int64_t InlineCount = 32;
    float m_inline[InlineCount];
    float* m_values = nullptr;
};

// Each of vectorCount vectors of dimension floats: new[j] = old[swizzles[j]] * scales[j] + offsets[j].
// False when the scratch vector could not be had.
bool ScaleOffsetSwizzleVectors(float* values, std::int64_t vectorCount, std::int32_t dimension, const float* scales,
                               const float* offsets, const std::int32_t* swizzles);

// The scales and offsets of decoded components: new scale[j] = old scale[swizzles[j]] * scales[j], new
// offset[j] = old offset[swizzles[j]] * scales[j] + offsets[j]. False when no scratch could be had.
bool SwizzleComponentScales(float* componentScales, float* componentOffsets, std::int32_t dimension,
                            const float* scales, const float* offsets, const std::int32_t* swizzles);

// Each of groupCount groups of dimension words: new[j] = old[swizzles[j]].
template <typename Word>
bool SwizzleWordGroups(Word* words, std::int64_t groupCount, std::int32_t dimension, const std::int32_t* swizzles)
{
    CurveScratch old(dimension);
    if (old.Values() == nullptr)
        return false;
    for (std::int64_t group = 0; group < groupCount; ++group)
    {
        Word* values = words + group * dimension;
        for (std::int32_t j = 0; j < dimension; ++j)
            old.Values()[j] = values[j];
        for (std::int32_t j = 0; j < dimension; ++j)
            values[j] = static_cast<Word>(old.Values()[swizzles[j]]);
    }
    return true;
}
} // namespace anim
