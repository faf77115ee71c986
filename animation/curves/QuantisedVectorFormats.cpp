// The formats that store each control component as a 16- or 8-bit word with a scale and an offset per
// component: vectors of any dimension (DaK), 3-vectors (D3K) and the diagonals of 3x3 matrices, with one
// value for all three elements (D9I1) or one per element (D9I3).
#include "animation/curves/CurveFormatRows.h"
#include "animation/curves/CurveFormatSupport.h"
#include "animation/curves/CurveFormatTypes.h"

#include <cstring>

namespace anim
{
namespace
{
// Packs vector and matrix-diagonal curves into unsigned words and unpacks them again. One array
// holds a knot word for every knot, followed by the control words grouped by knot, so each reader
// derives the knot count from the array's length before it can find the controls. Plan sizes the
// arrays with the same products that the count methods divide back, and Encode, Extract and
// Swizzle work inside arrays that are already in place. Swizzle applies scales and offsets to the
// stored constants and does not decode the controls to floats.
constexpr std::int32_t MatrixDimension = 9;
// The matrix elements of the diagonal, and the elements of a 3-vector.
constexpr std::int32_t DiagonalElements[] = {0, 4, 8};
constexpr std::int32_t VectorElements[] = {0, 1, 2};

template <typename WordType, std::int32_t FormatId>
struct QuantisedFormat
{
    using Word = WordType;
    static constexpr CurveDataShape Shape = CurveDataShapeFor(FormatId);
    // A shape whose second array offset is negative has a single array, which then holds the knots
    // and controls. Where a second array exists, the first one holds the scales and offsets, and
    // the knots and controls come second.
    static constexpr std::int32_t KnotsControlsOffset = Shape.arrays[Shape.arrays[1].offset >= 0 ? 1 : 0].offset;

    static CurveArray KnotsControls(const curve2& curve) { return LoadCurveArray(curve.Data(), KnotsControlsOffset); }
    static float KnotScale(const curve2& curve) { return TruncatedKnotScaleOf(curve); }
    static Word* Words(const curve2& curve) { return WordElements<Word>(KnotsControls(curve)); }
};

// DaK16uC16u, DaK8uC8u: "ControlScaleOffsets" holds the dimension scales, then the dimension offsets.
template <typename WordType, std::int32_t FormatId>
struct VectorFormat : QuantisedFormat<WordType, FormatId>
{
    using Base = QuantisedFormat<WordType, FormatId>;
    using Word = WordType;

    // The pointer refers to the curve's own storage even though the curve is const here; Encode
    // and Swizzle write through it.
    static float* ScaleOffsets(const curve2& curve)
    {
        return MutableFloatElements(LoadCurveArray(curve.Data(), Base::Shape.arrays[0].offset));
    }

    static std::int32_t Dimension(const curve2& curve)
    {
        // The array has one scale and one offset per dimension, so 6 floats mean dimension 3.
        return CountQuotient(LoadCurveArray(curve.Data(), Base::Shape.arrays[0].offset).count, 2);
    }

    static std::int32_t KnotCount(const curve2& curve)
    {
        // Each knot takes one knot word plus one word per dimension: 20 words at dimension 3 give
        // 20 / 4 = 5 knots. Adding 1 also keeps the divisor above zero for a dimension of 0.
        return CountQuotient(Base::KnotsControls(curve).count, Dimension(curve) + 1);
    }

    static void Extract(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                        const float*)
    {
        // Knots are decoded before the controls are tested for null, so a caller can ask for knots
        // alone.
        DecodeWordKnots<VectorFormat>(curve, first, count, knots);
        if (controls == nullptr)
            return;
        const std::int32_t dimension = Dimension(curve);
        const float* scaleOffsets = ScaleOffsets(curve);
        // Skips all knot words, then the control groups before first. With 5 knots, dimension 3
        // and first = 2, reading starts at word 5 + 2 * 3 = 11. The product is taken in 64 bits so
        // that a long curve cannot overflow it.
        const Word* words = Base::Words(curve) + KnotCount(curve) + std::int64_t{first} * dimension;
        DecodeComponentWords(words, count, dimension, scaleOffsets, scaleOffsets + dimension, controls, dimension,
                             nullptr);
    }

    static void Encode(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                       const float* controls)
    {
        Word* words = Base::Words(curve);
        float* scaleOffsets = ScaleOffsets(curve);
        EncodeTruncatedKnots(curve, knotCount, knots, words);
        // The control words start directly after the knotCount knot words, which is where Extract
        // and Swizzle look for them. The scales fill the first half of the array and the offsets
        // the second.
        EncodeComponentWords(knotCount, controls, {dimension, nullptr, dimension}, scaleOffsets,
                             scaleOffsets + dimension, words + knotCount);
    }

    static CurveDataPlacement Plan(AggregatePlan& plan, std::int32_t knotCount, std::int32_t dimension)
    {
        // The counts follow the shape's array order: scales and offsets first, knots and controls
        // second. Both are widened before multiplying, so large curves do not overflow 32 bits.
        return PlanCurveDataByShape(plan, FormatId, 2 * std::int64_t{dimension},
                                    (std::int64_t{dimension} + 1) * knotCount);
    }

    static bool Swizzle(curve2& curve, std::int32_t dimension, const float* scales, const float* offsets,
                        const std::int32_t* swizzles)
    {
        const std::int32_t knotCount = KnotCount(curve);
        float* scaleOffsets = ScaleOffsets(curve);
        // The scale and offset entries are changed in place, and the words are permuted to match.
        // If the first step returns false, the words are not touched.
        return SwizzleComponentScales(scaleOffsets, scaleOffsets + dimension, dimension, scales, offsets, swizzles) &&
               SwizzleWordGroups(Base::Words(curve) + knotCount, knotCount, dimension, swizzles);
    }
};

// D3K and D9I3 formats: three components with their scales and offsets inside the data; the components are
// a 3-vector's, or a 3x3 matrix's diagonal (its other elements 0).
template <typename WordType, std::int32_t FormatId, bool Diagonal>
struct ThreeComponentFormat : QuantisedFormat<WordType, FormatId>
{
    using Base = QuantisedFormat<WordType, FormatId>;
    using Word = WordType;
    static constexpr std::int32_t Components = 3;
    // The number of floats per knot on the caller's side, 9 for a diagonal, while only three words
    // per knot are stored.
    static constexpr std::int32_t FormatDimension = Diagonal ? MatrixDimension : Components;
    // Maps stored component j to its place in the caller's control: component 1 is element 4 of a
    // matrix but element 1 of a vector.
    static constexpr const std::int32_t* Elements = Diagonal ? DiagonalElements : VectorElements;

    struct Scales
    {
        float scales[Components];
        float offsets[Components];
    };

    // Works on a copy, so a change reaches the curve only through StoreScales.
    static Scales LoadScales(const curve2& curve)
    {
        Scales values;
        std::memcpy(values.scales, curve.Data() + CurveField::ControlScales, sizeof(values.scales));
        std::memcpy(values.offsets, curve.Data() + CurveField::ControlOffsets, sizeof(values.offsets));
        return values;
    }

    static void StoreScales(curve2& curve, const Scales& values)
    {
        std::memcpy(curve.Data() + CurveField::ControlScales, values.scales, sizeof(values.scales));
        std::memcpy(curve.Data() + CurveField::ControlOffsets, values.offsets, sizeof(values.offsets));
    }

    static std::int32_t KnotCount(const curve2& curve)
    {
        // One knot word and three component words per knot: 28 words make 7 knots.
        return CountQuotient(Base::KnotsControls(curve).count, Components + 1);
    }

    static void Extract(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                        const float*)
    {
        DecodeWordKnots<ThreeComponentFormat>(curve, first, count, knots);
        if (controls == nullptr)
            return;
        // The decoder is given only elements 0, 4 and 8 of each matrix, so the other six must be
        // cleared beforehand. Two knots clear 2 * 9 floats. A vector has no such gaps.
        if (Diagonal)
            std::memset(controls, 0, static_cast<std::size_t>(count) * FormatDimension * sizeof(float));
        const Scales values = LoadScales(curve);
        const Word* words = Base::Words(curve) + KnotCount(curve) + std::int64_t{first} * Components;
        DecodeComponentWords(words, count, Components, values.scales, values.offsets, controls, FormatDimension,
                             Elements);
    }

    static void Encode(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                       const float* controls)
    {
        Word* words = Base::Words(curve);
        Scales values{};
        EncodeTruncatedKnots(curve, knotCount, knots, words);
        // The source is stepped by the caller's dimension, while Elements picks the three floats
        // to store from each control.
        EncodeComponentWords(knotCount, controls, {Components, Elements, dimension}, values.scales, values.offsets,
                             words + knotCount);
        // The scales and offsets are known only once the components have been encoded, so they are
        // stored last.
        StoreScales(curve, values);
    }

    static CurveDataPlacement Plan(AggregatePlan& plan, std::int32_t knotCount, std::int32_t)
    {
        // The second count is 0 because the scales and offsets sit in fields of the curve data,
        // not in an array.
        return PlanCurveDataByShape(plan, FormatId, std::int64_t{Components + 1} * knotCount, 0);
    }

    // Component j of a 3-vector may take any component; a diagonal element only another diagonal element
    // (the caller has kept every swizzle within the format's dimension). A diagonal curve holds no other
    // element: an off-diagonal source would be read as whichever diagonal its index divides down to, a
    // plainly wrong curve, so the swizzle is refused as a bad argument instead.
    static bool ComponentSwizzles(const std::int32_t* swizzles, std::int32_t* componentSwizzles)
    {
        for (std::int32_t j = 0; j < Components; ++j)
        {
            const std::int32_t source = swizzles[Elements[j]];
            // The diagonal indexes 0, 4 and 8 are the multiples of 4 within a matrix, so element 5
            // is refused, while element 8 passes and becomes component 2 below.
            if (Diagonal && source % 4 != 0)
                return false;
            componentSwizzles[j] = Diagonal ? source / 4 : source;
        }
        return true;
    }

    static bool Swizzle(curve2& curve, std::int32_t, const float* scales, const float* offsets,
                        const std::int32_t* swizzles)
    {
        std::int32_t componentSwizzles[Components];
        float componentScales[Components];
        float componentOffsets[Components];
        // Tested before the curve is read or changed, so a refused swizzle leaves it as it was.
        // The partly filled component list is then not used.
        if (!ComponentSwizzles(swizzles, componentSwizzles))
            return false;
        for (std::int32_t j = 0; j < Components; ++j)
        {
            // For a matrix the caller's arrays are indexed by element, so component 2 takes its
            // scale and offset from entry 8. Entries off the diagonal are ignored.
            componentScales[j] = scales[Elements[j]];
            componentOffsets[j] = offsets[Elements[j]];
        }
        Scales values = LoadScales(curve);
        const std::int32_t knotCount = KnotCount(curve);
        if (!SwizzleComponentScales(values.scales, values.offsets, Components, componentScales, componentOffsets,
                                    componentSwizzles) ||
            !SwizzleWordGroups(Base::Words(curve) + knotCount, knotCount, Components, componentSwizzles))
            return false;
        // Reached only when both steps have succeeded; on failure the stored scales and offsets
        // keep their old values.
        StoreScales(curve, values);
        return true;
    }
};

// D9I1 formats: one value c = ControlOffset + ControlScale * u per knot on the whole diagonal.
template <typename WordType, std::int32_t FormatId>
struct UniformDiagonalFormat : QuantisedFormat<WordType, FormatId>
{
    using Base = QuantisedFormat<WordType, FormatId>;
    using Word = WordType;

    // Each knot has one knot word and one control word.
    static std::int32_t KnotCount(const curve2& curve) { return CountQuotient(Base::KnotsControls(curve).count, 2); }

    static void Extract(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                        const float*)
    {
        DecodeWordKnots<UniformDiagonalFormat>(curve, first, count, knots);
        if (controls == nullptr)
            return;
        const float scale = LoadCurveField<float>(curve.Data(), CurveField::ControlScale);
        const float offset = LoadCurveField<float>(curve.Data(), CurveField::ControlOffset);
        // With one control word per knot, first is used as the index without a factor.
        const Word* words = Base::Words(curve) + KnotCount(curve) + first;
        // Clears the off-diagonal elements, which the loop below does not write.
        std::memset(controls, 0, static_cast<std::size_t>(count) * MatrixDimension * sizeof(float));
#pragma GCC unroll 4
        for (std::int32_t i = 0; i < count; ++i)
        {
            const float value = offset + scale * static_cast<float>(words[i]);
            for (const std::int32_t element : DiagonalElements)
                controls[i * MatrixDimension + element] = value;
        }
    }

    static void Encode(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                       const float* controls)
    {
        Word* words = Base::Words(curve);
        float scale = 1.0f;
        float offset = 0.0f;
        EncodeTruncatedKnots(curve, knotCount, knots, words);
        // A component count of 1 takes only the first listed element, so matrix element 0 stands
        // for the whole diagonal.
        EncodeComponentWords(knotCount, controls, {1, DiagonalElements, dimension}, &scale, &offset, words + knotCount);
        StoreCurveField(curve.Data(), CurveField::ControlScale, scale);
        StoreCurveField(curve.Data(), CurveField::ControlOffset, offset);
    }

    static CurveDataPlacement Plan(AggregatePlan& plan, std::int32_t knotCount, std::int32_t)
    {
        return PlanCurveDataByShape(plan, FormatId, 2 * std::int64_t{knotCount}, 0);
    }

    // Only matrix element 0 is transformed; the other diagonal elements follow it.
    static bool Swizzle(curve2& curve, std::int32_t, const float* scales, const float* offsets, const std::int32_t*)
    {
        const float scale = LoadCurveField<float>(curve.Data(), CurveField::ControlScale);
        const float offset = LoadCurveField<float>(curve.Data(), CurveField::ControlOffset);
        // The words stay as they are, because scaling and shifting a decoded value is the same as
        // changing its constants. With scale 0.5 and offset 1, word 4 decodes to 3; a transform of
        // times 2 plus 3 stores scale 1 and offset 5, and word 4 then decodes to 9.
        StoreCurveField(curve.Data(), CurveField::ControlScale, scale * scales[0]);
        StoreCurveField(curve.Data(), CurveField::ControlOffset, offset * scales[0] + offsets[0]);
        return true;
    }
};

using DaK16 = VectorFormat<std::uint16_t, CurveFormatId::DaK16uC16u>;
using DaK8 = VectorFormat<std::uint8_t, CurveFormatId::DaK8uC8u>;
using D3K16 = ThreeComponentFormat<std::uint16_t, CurveFormatId::D3K16uC16u, false>;
using D3K8 = ThreeComponentFormat<std::uint8_t, CurveFormatId::D3K8uC8u, false>;
using D9I3K16 = ThreeComponentFormat<std::uint16_t, CurveFormatId::D9I3K16uC16u, true>;
using D9I3K8 = ThreeComponentFormat<std::uint8_t, CurveFormatId::D9I3K8uC8u, true>;
using D9I1K16 = UniformDiagonalFormat<std::uint16_t, CurveFormatId::D9I1K16uC16u>;
using D9I1K8 = UniformDiagonalFormat<std::uint8_t, CurveFormatId::D9I1K8uC8u>;
} // namespace

// The dimension varies from curve to curve here, so the row gets a function that reads it from the
// curve; the other formats pass a fixed one.
const CurveFormat DaK16uC16uFormat =
    MakeCurveFormatRow<DaK16>(CurveDataTypeDaK16uC16u, "DaK16uC16u", &DaK16::Dimension);
const CurveFormat DaK8uC8uFormat = MakeCurveFormatRow<DaK8>(CurveDataTypeDaK8uC8u, "DaK8uC8u", &DaK8::Dimension);
const CurveFormat D3K16uC16uFormat =
    MakeCurveFormatRow<D3K16>(CurveDataTypeD3K16uC16u, "D3K16uC16u", &FixedDimension<3>);
const CurveFormat D3K8uC8uFormat = MakeCurveFormatRow<D3K8>(CurveDataTypeD3K8uC8u, "D3K8uC8u", &FixedDimension<3>);
// The dimension given for the diagonal formats is the full matrix size of 9, whether one or three
// values are stored per knot.
const CurveFormat D9I1K16uC16uFormat =
    MakeCurveFormatRow<D9I1K16>(CurveDataTypeD9I1K16uC16u, "D9I1K16uC16u", &FixedDimension<MatrixDimension>);
const CurveFormat D9I3K16uC16uFormat =
    MakeCurveFormatRow<D9I3K16>(CurveDataTypeD9I3K16uC16u, "D9I3K16uC16u", &FixedDimension<MatrixDimension>);
const CurveFormat D9I1K8uC8uFormat =
    MakeCurveFormatRow<D9I1K8>(CurveDataTypeD9I1K8uC8u, "D9I1K8uC8u", &FixedDimension<MatrixDimension>);
const CurveFormat D9I3K8uC8uFormat =
    MakeCurveFormatRow<D9I3K8>(CurveDataTypeD9I3K8uC8u, "D9I3K8uC8u", &FixedDimension<MatrixDimension>);
} // namespace anim
