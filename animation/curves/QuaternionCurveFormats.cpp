// The D4n formats: unit quaternions in three 15-bit (7-bit) words per knot. The largest component is left
// out and recomputed from the other three; each stored component is quantised over a row of the
// quaternion scale-offset table that its nibble of "ScaleOffsetTableEntries" names. The top bits carry
// the left-out component's index (w1, w2) and sign (w0).
#include "animation/curves/CurveFormatRows.h"
#include "animation/curves/CurveFormatSupport.h"
#include "animation/curves/CurveFormatTypes.h"
#include "animation/curves/QuaternionScaleOffsetTable.h"
#include "animation/math/QuaternionMath.h"

#include <cmath>
#include <cstring>

namespace anim
{
namespace
{
constexpr std::int32_t Components = 4;
constexpr std::int32_t StoredComponents = 3;
constexpr std::int32_t NibbleBits = 4;
constexpr std::uint32_t NibbleMask = 15;
constexpr std::int32_t TopRangeRow = 7;

std::int32_t RowOf(std::uint32_t entries, std::int32_t component)
{
    return static_cast<std::int32_t>((entries >> (NibbleBits * component)) & NibbleMask);
}

// The component after the left-out one by step places (x, y, z, w wrap around).
std::int32_t ComponentAfter(std::int32_t leftOut, std::int32_t step)
{
    return (leftOut + step) & (Components - 1);
}

// The quaternion normalised, or the identity when it is too short to normalise.
void NormalisedQuaternion(const float* source, float* q)
{
    std::memcpy(q, source, Components * sizeof(float));
    if (NormalizeQuaternionOrZero(q) == 0.0f)
        q[3] = 1.0f;
}

// The component of the largest magnitude; ties keep the earlier component.
std::int32_t LargestComponent(const float* q)
{
    std::int32_t largest = 0;
    for (std::int32_t component = 1; component < Components; ++component)
        if (std::fabs(q[component]) > std::fabs(q[largest]))
            largest = component;
    return largest;
}

// The smallest of rows 7, 6, ... 0 whose interval holds minimum .. maximum; row 0 when none does.
std::int32_t RowCovering(float minimum, float maximum)
{
    for (std::int32_t row = TopRangeRow; row > 0; --row)
    {
        const QuaternionScaleOffset& range = QuaternionScaleOffsetTable[row];
        if (range.offset <= minimum && maximum <= range.offset + range.scale)
            return row;
    }
    return 0;
}

template <typename WordType, std::int32_t FormatId>
struct QuaternionFormat
{
    using Word = WordType;
    static constexpr std::uint32_t TopBit = sizeof(Word) == 2 ? 0x8000u : 0x80u;
    static constexpr std::uint32_t ValueMask = TopBit - 1;
    static constexpr float ValueMaximum = static_cast<float>(ValueMask);
    static constexpr std::int32_t KnotsControlsOffset = CurveDataShapeFor(FormatId).arrays[0].offset;

    // One knot's words unpacked: the left-out component, its sign and the stored values by component (the
    // left-out component's value is 0).
    struct Unpacked
    {
        std::int32_t leftOut;
        bool negative;
        std::uint32_t values[Components];
    };

    static CurveArray KnotsControls(const curve2& curve) { return LoadCurveArray(curve.Data(), KnotsControlsOffset); }
    static Word* Words(const curve2& curve) { return WordElements<Word>(KnotsControls(curve)); }
    static float KnotScale(const curve2& curve)
    {
        return LoadCurveField<float>(curve.Data(), CurveField::OneOverKnotScale);
    }
    static std::int32_t KnotCount(const curve2& curve)
    {
        return CountQuotient(KnotsControls(curve).count, StoredComponents + 1);
    }
    static std::uint32_t Entries(const curve2& curve)
    {
        return LoadCurveField<std::uint16_t>(curve.Data(), CurveField::Short);
    }

    static Unpacked Unpack(const Word* words)
    {
        Unpacked knot{
            ((words[1] & TopBit) != 0 ? 2 : 0) + ((words[2] & TopBit) != 0 ? 1 : 0), (words[0] & TopBit) != 0, {}};
        for (std::int32_t step = 1; step <= StoredComponents; ++step)
            knot.values[ComponentAfter(knot.leftOut, step)] = words[step - 1] & ValueMask;
        return knot;
    }

    static void Pack(const Unpacked& knot, Word* words)
    {
        const std::uint32_t topBits[] = {knot.negative ? TopBit : 0u, (knot.leftOut & 2) != 0 ? TopBit : 0u,
                                         (knot.leftOut & 1) != 0 ? TopBit : 0u};
        for (std::int32_t step = 1; step <= StoredComponents; ++step)
            words[step - 1] = static_cast<Word>(knot.values[ComponentAfter(knot.leftOut, step)] | topBits[step - 1]);
    }

    // The three stored components, then the left-out one from the unit length. Damaged data whose
    // components square-sum above 1 gives a left-out component of 0 rather than not a number.
    static void DecodeQuaternion(const Word* words, const float* scales, const float* offsets, float* q)
    {
        const std::int32_t leftOut = ((words[1] & TopBit) != 0 ? 2 : 0) + ((words[2] & TopBit) != 0 ? 1 : 0);
        float sum = 0.0f;
        for (std::int32_t step = 1; step <= StoredComponents; ++step)
        {
            const std::int32_t component = ComponentAfter(leftOut, step);
            const float value =
                scales[component] * static_cast<float>(words[step - 1] & ValueMask) + offsets[component];
            q[component] = value;
            sum += value * value;
        }
        const float remainder = 1.0f - sum;
        const float largest = std::sqrt(remainder > 0.0f ? remainder : 0.0f);
        q[leftOut] = (words[0] & TopBit) != 0 ? -largest : largest;
    }

    static void Extract(const curve2& curve, std::int32_t first, std::int32_t count, float* knots, float* controls,
                        const float*)
    {
        DecodeWordKnots<QuaternionFormat>(curve, first, count, knots);
        if (controls == nullptr)
            return;
        const float step = 1.0f / ValueMaximum;
        const std::uint32_t entries = Entries(curve);
        float scales[Components];
        float offsets[Components];
        for (std::int32_t component = 0; component < Components; ++component)
        {
            const QuaternionScaleOffset& row = QuaternionScaleOffsetTable[RowOf(entries, component)];
            scales[component] = row.scale * step;
            offsets[component] = row.offset;
        }
        const Word* words = Words(curve) + KnotCount(curve) + std::int64_t{first} * StoredComponents;
#pragma GCC unroll 4
        for (std::int32_t i = 0; i < count; ++i)
            DecodeQuaternion(words + i * StoredComponents, scales, offsets, controls + i * Components);
    }

    // The row of each component over the knots at which it is stored.
    static std::uint32_t ChooseRows(std::int32_t knotCount, std::int32_t dimension, const float* controls,
                                    std::int32_t* rows)
    {
        float minimum[Components] = {};
        float maximum[Components] = {};
        bool stored[Components] = {};
        for (std::int32_t i = 0; i < knotCount; ++i)
        {
            float q[Components];
            NormalisedQuaternion(controls + i * dimension, q);
            const std::int32_t leftOut = LargestComponent(q);
            for (std::int32_t component = 0; component < Components; ++component)
            {
                if (component == leftOut)
                    continue;
                minimum[component] =
                    !stored[component] || q[component] < minimum[component] ? q[component] : minimum[component];
                maximum[component] =
                    !stored[component] || q[component] > maximum[component] ? q[component] : maximum[component];
                stored[component] = true;
            }
        }
        std::uint32_t entries = 0;
        for (std::int32_t component = 0; component < Components; ++component)
        {
            rows[component] = stored[component] ? RowCovering(minimum[component], maximum[component]) : 0;
            entries |= static_cast<std::uint32_t>(rows[component]) << (NibbleBits * component);
        }
        return entries;
    }

    static void Encode(curve2& curve, std::int32_t knotCount, std::int32_t dimension, const float* knots,
                       const float* controls)
    {
        Word* words = Words(curve);
        const float knotScale = EncodingKnotScale(knotCount, knots, WordMaximum<Word>);
        StoreCurveField(curve.Data(), CurveField::OneOverKnotScale, knotScale);
        EncodeKnotWords(knotCount, knots, knotScale, words);
        std::int32_t rows[Components];
        StoreCurveField(curve.Data(), CurveField::Short,
                        static_cast<std::uint16_t>(ChooseRows(knotCount, dimension, controls, rows)));
        for (std::int32_t i = 0; i < knotCount; ++i)
        {
            float q[Components];
            NormalisedQuaternion(controls + i * dimension, q);
            Unpacked knot{LargestComponent(q), false, {}};
            knot.negative = q[knot.leftOut] < 0.0f;
            for (std::int32_t step = 1; step <= StoredComponents; ++step)
            {
                const std::int32_t component = ComponentAfter(knot.leftOut, step);
                const QuaternionScaleOffset& row = QuaternionScaleOffsetTable[rows[component]];
                knot.values[component] =
                    QuantiseClamped((q[component] - row.offset) / (row.scale / ValueMaximum), ValueMaximum);
            }
            Pack(knot, words + knotCount + i * StoredComponents);
        }
    }

    static CurveDataPlacement Plan(AggregatePlan& plan, std::int32_t knotCount, std::int32_t)
    {
        return PlanCurveDataByShape(plan, FormatId, std::int64_t{StoredComponents + 1} * knotCount, 0);
    }

    // Only the signs of the scales and the permutation count: the rows move with their components, negated
    // where the scale is negative, and so do the stored values, the left-out index and its sign.
    static bool Swizzle(curve2& curve, std::int32_t, const float* scales, const float*, const std::int32_t* swizzles)
    {
        const std::uint32_t entries = Entries(curve);
        std::uint32_t swizzled = 0;
        for (std::int32_t component = 0; component < Components; ++component)
        {
            const std::uint32_t row = static_cast<std::uint32_t>(RowOf(entries, swizzles[component])) ^
                                      (scales[component] < 0.0f ? QuaternionRowNegationBit : 0u);
            swizzled |= row << (NibbleBits * component);
        }
        StoreCurveField(curve.Data(), CurveField::Short, static_cast<std::uint16_t>(swizzled));
        const std::int32_t knotCount = KnotCount(curve);
        Word* words = Words(curve) + knotCount;
        for (std::int32_t i = 0; i < knotCount; ++i)
        {
            const Unpacked old = Unpack(words + i * StoredComponents);
            Unpacked knot = old;
            for (std::int32_t component = Components - 1; component >= 0; --component)
                if (swizzles[component] == old.leftOut)
                    knot.leftOut = component;
            knot.negative = old.negative != (scales[knot.leftOut] < 0.0f);
            for (std::int32_t component = 0; component < Components; ++component)
                knot.values[component] = component == knot.leftOut ? 0u : old.values[swizzles[component]];
            Pack(knot, words + i * StoredComponents);
        }
        return true;
    }
};
} // namespace

const CurveFormat D4nK16uC15uFormat = MakeCurveFormatRow<QuaternionFormat<std::uint16_t, CurveFormatId::D4nK16uC15u>>(
    CurveDataTypeD4nK16uC15u, "D4nK16uC15u", &FixedDimension<Components>);
const CurveFormat D4nK8uC7uFormat = MakeCurveFormatRow<QuaternionFormat<std::uint8_t, CurveFormatId::D4nK8uC7u>>(
    CurveDataTypeD4nK8uC7u, "D4nK8uC7u", &FixedDimension<Components>);
} // namespace anim
