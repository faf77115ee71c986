#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/CurveFormatId.h"
#include "modelfile/types/MemberKind.h"

#include <cstdint>
#include <cstring>

// Where the members of each format's curve data lie. The formats' data type definitions fix the layout:
// members follow each other without padding, and an array member is a signed 32-bit element count
// followed by a pointer, so the offsets of everything behind the first array depend on the pointer width.
// The program uses the host layout; the offsets for 32-bit pointers are those of the files that older
// tools wrote. Fields are read and written by byte copies, since pointers may lie at any offset.
//
//   const CurveArray knots = LoadCurveArray(data, CurveDataShapeFor(CurveFormatId::DaK32fC32f).arrays[0].offset);

namespace anim
{
// Members before any array member, the same for every pointer width.
namespace CurveField
{
// The 16-bit member behind the Format and Degree bytes: Dimension, Padding, OneOverKnotScaleTrunc or
// ScaleOffsetTableEntries.
constexpr std::int32_t Short = 2;
// The fixed controls of D3Constant32f and D4Constant32f.
constexpr std::int32_t ConstantControls = 4;
// D4n formats.
constexpr std::int32_t OneOverKnotScale = 4;
// D9I1 formats.
constexpr std::int32_t ControlScale = 4;
constexpr std::int32_t ControlOffset = 8;
// D3K, D9I3 and D3I1 formats.
constexpr std::int32_t ControlScales = 4;
constexpr std::int32_t ControlOffsets = 16;
} // namespace CurveField

constexpr std::int32_t CurveArrayMemberSize(std::int32_t pointerWidth)
{
    return 4 + pointerWidth / 8;
}

// One array member of a format's curve data: its offset in the data (-1 for none) and the size of its
// elements.
struct CurveArrayShape
{
    std::int32_t offset;
    std::int32_t elementSize;
};

// The size of one format's curve data and its array members in member order; size 0 and no arrays for a
// number outside the table.
struct CurveDataShape
{
    std::int32_t size;
    CurveArrayShape arrays[2];
};

constexpr CurveDataShape CurveDataShapeFor(std::int32_t format, std::int32_t pointerWidth = HostPointerWidth)
{
    constexpr CurveArrayShape none = {-1, 0};
    const std::int32_t array = CurveArrayMemberSize(pointerWidth);
    const std::int32_t wordSize = format == CurveFormatId::DaK8uC8u || format == CurveFormatId::D4nK8uC7u ||
                                          format == CurveFormatId::D3K8uC8u || format == CurveFormatId::D9I1K8uC8u ||
                                          format == CurveFormatId::D9I3K8uC8u || format == CurveFormatId::D3I1K8uC8u
                                      ? 1
                                      : 2;
    const std::int32_t floatSize = 4;
    switch (format)
    {
    case CurveFormatId::DaKeyframes32f:
    case CurveFormatId::DaConstant32f:
        return {4 + array, {{4, floatSize}, none}};
    case CurveFormatId::DaK32fC32f:
        return {4 + 2 * array, {{4, floatSize}, {4 + array, floatSize}}};
    case CurveFormatId::DaK16uC16u:
    case CurveFormatId::DaK8uC8u:
        return {4 + 2 * array, {{4, floatSize}, {4 + array, wordSize}}};
    case CurveFormatId::DaIdentity:
        return {4, {none, none}};
    case CurveFormatId::D3Constant32f:
        return {16, {none, none}};
    case CurveFormatId::D4Constant32f:
        return {20, {none, none}};
    case CurveFormatId::D4nK16uC15u:
    case CurveFormatId::D4nK8uC7u:
        return {8 + array, {{8, wordSize}, none}};
    case CurveFormatId::D9I1K16uC16u:
    case CurveFormatId::D9I1K8uC8u:
        return {12 + array, {{12, wordSize}, none}};
    case CurveFormatId::D3I1K32fC32f:
        return {28 + array, {{28, floatSize}, none}};
    case CurveFormatId::D3K16uC16u:
    case CurveFormatId::D3K8uC8u:
    case CurveFormatId::D9I3K16uC16u:
    case CurveFormatId::D9I3K8uC8u:
    case CurveFormatId::D3I1K16uC16u:
    case CurveFormatId::D3I1K8uC8u:
        return {28 + array, {{28, wordSize}, none}};
    default:
        return {0, {none, none}};
    }
}

// One array member: its element count and its elements.
struct CurveArray
{
    std::int32_t count;
    unsigned char* elements;
};

template <typename Value>
Value LoadCurveField(const unsigned char* data, std::int32_t offset)
{
    Value value;
    std::memcpy(&value, data + offset, sizeof(value));
    return value;
}

template <typename Value>
void StoreCurveField(unsigned char* data, std::int32_t offset, Value value)
{
    std::memcpy(data + offset, &value, sizeof(value));
}

inline CurveArray LoadCurveArray(const unsigned char* data, std::int32_t offset)
{
    return {LoadCurveField<std::int32_t>(data, offset), LoadCurveField<unsigned char*>(data, offset + 4)};
}

inline void StoreCurveArray(unsigned char* data, std::int32_t offset, std::int32_t count, void* elements)
{
    StoreCurveField(data, offset, count);
    StoreCurveField(data, offset + 4, static_cast<unsigned char*>(elements));
}
} // namespace anim
