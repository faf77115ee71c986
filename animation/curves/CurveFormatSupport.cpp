/*
 * Plans, places, copies and rescales curve data for the format rows, taking member offsets and
 * element sizes from CurveDataShapeFor. Planning yields a placement, placing turns it into a
 * linked curve in a real block, and only then can values be encoded or copied into it. The swizzle
 * helpers work on floats in place and use scratch memory to keep the old values readable.
 */
#include "animation/curves/CurveFormatSupport.h"

#include "animation/memory/AggregatePlan.h"
#include "modelfile/runtime/RuntimeAllocation.h"

#include <algorithm>
#include <cstring>

namespace anim
{
// Copies as many floats as both sides have; a zero or negative count on either side copies
// nothing.
void CopyFloats(float* to, std::int64_t toCount, const float* from, std::int64_t fromCount)
{
    const std::int64_t count = std::min(toCount, fromCount);
    if (count > 0)
        std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(float));
}

void PrepareFittingNothing(const void*) {}

// FillCurve calls this entry without a null test, so a format with nothing to note still needs a
// function here.
void NoteUntransformedSamplesNothing(curve2&, std::int32_t, std::int32_t, const float*) {}

// For DaK16uC16u with 64-bit pointers and counts 6 and 40, this plans 28 bytes of data, 24 bytes
// of floats and 80 bytes of 16-bit words.
CurveDataPlacement PlanCurveDataByShape(AggregatePlan& plan, std::int32_t format, std::int64_t firstCount,
                                        std::int64_t secondCount)
{
    constexpr std::size_t DataAlignment = 4;
    const CurveDataShape shape = CurveDataShapeFor(format);
    CurveDataPlacement placement{plan.Add(1, static_cast<std::size_t>(shape.size), DataAlignment),
                                 {{-1, 0, 0}, {-1, 0, 0}}};
    const std::int64_t counts[] = {firstCount, secondCount};
    for (int i = 0; i < 2; ++i)
    {
        const CurveArrayShape& array = shape.arrays[i];
        if (array.offset < 0)
            continue;
        const auto elementSize = static_cast<std::size_t>(array.elementSize);
        const std::size_t blockOffset = plan.Add(counts[i], elementSize, elementSize);
        // The count is narrowed to 32 bits, so a placement may be used only once the plan is known
        // not to have failed, as End checks.
        placement.arrays[i] = {array.offset, static_cast<std::int32_t>(counts[i]), blockOffset};
    }
    return placement;
}

void PlaceCurveData(const CurveDataPlacement& placement, std::size_t plannedSize, unsigned char* block, curve2& curve,
                    const DataTypeMember* definition, std::int32_t format, std::int32_t degree)
{
    // Clearing has to come before the stores below; it leaves scalars that no encoder sets, and
    // any gaps between arrays, at zero.
    std::memset(block, 0, plannedSize);
    unsigned char* data = block + placement.dataOffset;
    for (const CurvePlacedArray& array : placement.arrays)
        if (array.memberOffset >= 0)
            StoreCurveArray(data, array.memberOffset, array.count, block + array.blockOffset);
    curve.Set(definition, data);
    data[CurveDegreeByteOffset] = static_cast<unsigned char>(degree);
    data[CurveFormatByteOffset] = static_cast<unsigned char>(format);
}

void CopyCurveByShape(curve2& curve, const curve2& source)
{
    // Starts behind the Format and Degree bytes, which PlaceCurveData has already written, and
    // stops before the first array member, so the destination keeps its own counts and pointers.
    // For D3K16uC16u that is bytes 2 to 27.
    constexpr std::int32_t ScalarsOffset = 2;
    unsigned char* data = curve.Data();
    const unsigned char* sourceData = source.Data();
    const CurveDataShape shape = CurveDataShapeFor(data[CurveFormatByteOffset]);
    const std::int32_t scalarsEnd = shape.arrays[0].offset >= 0 ? shape.arrays[0].offset : shape.size;
    std::memcpy(data + ScalarsOffset, sourceData + ScalarsOffset, static_cast<std::size_t>(scalarsEnd - ScalarsOffset));
    for (const CurveArrayShape& array : shape.arrays)
    {
        if (array.offset < 0)
            continue;
        const CurveArray to = LoadCurveArray(data, array.offset);
        const CurveArray from = LoadCurveArray(sourceData, array.offset);
        // A destination planned with more elements than the source holds would have the copy read past
        // the source's array, and one planned with fewer would write past its own: as far as both reach.
        const std::int32_t count = std::max(0, std::min(to.count, from.count));
        if (count > 0)
            std::memcpy(to.elements, from.elements,
                        static_cast<std::size_t>(count) * static_cast<std::size_t>(array.elementSize));
    }
}

CurveScratch::CurveScratch(std::int64_t count)
{
    if (count <= InlineCount)
        m_values = m_inline;
    else
        m_values = static_cast<float*>(RuntimeAllocate(CurveSourceFile, __LINE__, alignof(float),
                                                       static_cast<std::size_t>(count) * sizeof(float),
                                                       Gr2AllocationTemporary));
}

CurveScratch::~CurveScratch()
{
    if (m_values != m_inline)
        RuntimeFree(CurveSourceFile, __LINE__, m_values);
}

// Returns false before any value has changed. The swizzles are used as indices unchecked, so each
// must lie in 0 to dimension - 1.
bool ScaleOffsetSwizzleVectors(float* values, std::int64_t vectorCount, std::int32_t dimension, const float* scales,
                               const float* offsets, const std::int32_t* swizzles)
{
    CurveScratch old(dimension);
    if (old.Values() == nullptr)
        return false;
    for (std::int64_t vector = 0; vector < vectorCount; ++vector)
    {
        float* value = values + vector * dimension;
        // Without the copy, swizzles {1, 0} on (2, 5) with unit scales and zero offsets would give
        // (5, 5) instead of (5, 2).
        std::memcpy(old.Values(), value, static_cast<std::size_t>(dimension) * sizeof(float));
        for (std::int32_t j = 0; j < dimension; ++j)
            value[j] = old.Values()[swizzles[j]] * scales[j] + offsets[j];
    }
    return true;
}

bool SwizzleComponentScales(float* componentScales, float* componentOffsets, std::int32_t dimension,
                            const float* scales, const float* offsets, const std::int32_t* swizzles)
{
    CurveScratch old(2 * static_cast<std::int64_t>(dimension));
    if (old.Values() == nullptr)
        return false;
    float* oldScales = old.Values();
    float* oldOffsets = old.Values() + dimension;
    CopyFloats(oldScales, dimension, componentScales, dimension);
    CopyFloats(oldOffsets, dimension, componentOffsets, dimension);
    for (std::int32_t j = 0; j < dimension; ++j)
    {
        componentScales[j] = oldScales[swizzles[j]] * scales[j];
        // Folds the new transform into the old one: scale 2 and offset 3, then scaled by 10 and
        // moved by 1, become 20 and 31, so a stored 4 decodes to 111 rather than 11. The stored
        // controls are untouched here and must be reordered by the same swizzles.
        componentOffsets[j] = oldOffsets[swizzles[j]] * scales[j] + offsets[j];
    }
    return true;
}
} // namespace anim
