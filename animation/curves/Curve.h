#pragma once

#include "animation/AnimNamespace.h"
#include "modelfile/schema/CurveRecordType.h"

#include <cstdint>
#include <cstring>

namespace anim
{
// The value stored for every animated value of a track group: one variant reference, the data type
// definition of the curve data followed by the curve data itself (null for a curve without data). Curve
// records sit inside file records at any address, so the record is packed and its two pointers are read
// and written by byte copies. The curve data begins with the Format byte (the row of the curve format
// table) and the Degree byte (of the B-spline); the rest is laid out by its format.
//
//   curve2 curve;
//   curve.Set(CurveFormatDefinition(CurveFormatId::DaIdentity), data);
//   const std::int32_t knots = CurveGetKnotCount(curve);
class curve2
{
public:
    static constexpr std::int32_t Size = 2 * static_cast<std::int32_t>(sizeof(void*));

    const DataTypeMember* Definition() const { return Load<const DataTypeMember*>(0); }
    unsigned char* Data() const { return Load<unsigned char*>(sizeof(void*)); }

    void Set(const DataTypeMember* definition, void* data)
    {
        std::memcpy(m_bytes, &definition, sizeof(definition));
        std::memcpy(m_bytes + sizeof(void*), &data, sizeof(data));
    }

private:
    template <typename Value>
    Value Load(std::size_t offset) const
    {
        Value value;
        std::memcpy(&value, m_bytes + offset, sizeof(value));
        return value;
    }

    unsigned char m_bytes[Size] = {};
};

static_assert(sizeof(curve2) == curve2::Size && alignof(curve2) == 1, "curve records are packed");

// Byte offsets of the two bytes every format's curve data begins with.
inline constexpr std::int32_t CurveFormatByteOffset = 0;
inline constexpr std::int32_t CurveDegreeByteOffset = 1;
} // namespace anim
