#pragma once

#include "animation/curves/Curve.h"
#include "animation/curves/CurveBuilder.h"
#include "animation/curves/CurveDataLayout.h"
#include "animation/curves/CurveFormat.h"
#include "animation/curves/CurveOperations.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

// Curves for the curve tests: encoded by the builder from floats (the formats' own encoders make the
// fixtures), or laid out by hand byte for byte (hand vectors and damaged data).
namespace curve_fixtures
{
struct CurveDeleter
{
    void operator()(anim::curve2* curve) const { anim::FreeCurve(curve); }
};
using CurvePointer = std::unique_ptr<anim::curve2, CurveDeleter>;

// Builds a curve of the format over the knots and controls (knotCount = controls / dimension when no
// knots are given).
inline CurvePointer MakeCurve(std::int32_t format, std::int32_t degree, std::int32_t dimension,
                              const std::vector<float>& knots, const std::vector<float>& controls)
{
    const std::int32_t knotCount = !knots.empty()  ? static_cast<std::int32_t>(knots.size())
                                   : dimension > 0 ? static_cast<std::int32_t>(controls.size()) / dimension
                                                   : 0;
    anim::curve_builder* builder = anim::BeginCurve(anim::CurveFormatDefinition(format), degree, dimension, knotCount);
    if (!knots.empty())
        anim::PushCurveKnotArray(builder, knots.data());
    if (!controls.empty())
        anim::PushCurveControlArray(builder, controls.data());
    return CurvePointer(anim::EndCurve(builder));
}

struct Decoded
{
    std::vector<float> knots;
    std::vector<float> controls;
};

// Typical input for a format: its dimension (3 for the formats of any dimension), rising knots from 0 and
// controls of the kind the format holds (quaternions of both signs for D4n, diagonal matrices for D9,
// points on a line for D3I1). Formats without knot times get no knots; formats with one knot get one.
struct CurveInput
{
    std::int32_t dimension;
    std::vector<float> knots;
    std::vector<float> controls;
};

inline std::int32_t FormatDimension(std::int32_t format)
{
    switch (format)
    {
    case anim::CurveFormatId::D4Constant32f:
    case anim::CurveFormatId::D4nK16uC15u:
    case anim::CurveFormatId::D4nK8uC7u:
        return 4;
    case anim::CurveFormatId::D9I1K16uC16u:
    case anim::CurveFormatId::D9I3K16uC16u:
    case anim::CurveFormatId::D9I1K8uC8u:
    case anim::CurveFormatId::D9I3K8uC8u:
        return 9;
    default:
        return 3;
    }
}

inline void AppendControl(std::int32_t format, std::int32_t i, std::vector<float>& controls)
{
    const float t = static_cast<float>(i);
    const float line = 0.5f + 0.5f * std::sin(1.3f * t);
    switch (format)
    {
    case anim::CurveFormatId::D4nK16uC15u:
    case anim::CurveFormatId::D4nK8uC7u:
    {
        float q[4] = {std::sin(0.9f * t), 0.6f * std::cos(1.7f * t), 0.4f - 0.2f * t, i % 2 != 0 ? -0.8f : 0.8f};
        const float length = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
        for (float component : q)
            controls.push_back(component / length);
        return;
    }
    case anim::CurveFormatId::D9I1K16uC16u:
    case anim::CurveFormatId::D9I1K8uC8u:
        controls.insert(controls.end(), {1.0f + 0.1f * t, 0, 0, 0, 1.0f + 0.1f * t, 0, 0, 0, 1.0f + 0.1f * t});
        return;
    case anim::CurveFormatId::D9I3K16uC16u:
    case anim::CurveFormatId::D9I3K8uC8u:
        controls.insert(controls.end(),
                        {1.0f + 0.1f * t, 0, 0, 0, 0.5f - 0.05f * t, 0, 0, 0, 2.0f + 0.2f * std::sin(t)});
        return;
    case anim::CurveFormatId::D3I1K32fC32f:
    case anim::CurveFormatId::D3I1K16uC16u:
    case anim::CurveFormatId::D3I1K8uC8u:
        controls.insert(controls.end(), {1.0f + 2.0f * line, -2.0f - 1.0f * line, 0.5f + 0.5f * line});
        return;
    default:
        for (std::int32_t j = 0; j < FormatDimension(format); ++j)
            controls.push_back(0.5f * std::sin(1.3f * t + 0.7f * static_cast<float>(j)) + 0.1f * static_cast<float>(j));
        return;
    }
}

inline CurveInput SampleInput(std::int32_t format, std::int32_t knotCount)
{
    const bool oneKnot = format == anim::CurveFormatId::DaConstant32f || format == anim::CurveFormatId::D3Constant32f ||
                         format == anim::CurveFormatId::D4Constant32f;
    const bool knotTimes = format != anim::CurveFormatId::DaKeyframes32f && !oneKnot;
    const std::int32_t count = format == anim::CurveFormatId::DaIdentity ? 0 : oneKnot ? 1 : knotCount;
    CurveInput input{FormatDimension(format), {}, {}};
    for (std::int32_t i = 0; i < count; ++i)
    {
        if (knotTimes)
            input.knots.push_back(0.4f * static_cast<float>(i) + 0.01f * static_cast<float>(i * i));
        AppendControl(format, i, input.controls);
    }
    return input;
}

inline CurvePointer MakeSampleCurve(std::int32_t format, std::int32_t knotCount, std::int32_t degree = 2)
{
    const CurveInput input = SampleInput(format, knotCount);
    return MakeCurve(format, format == anim::CurveFormatId::DaKeyframes32f ? 0 : degree, input.dimension, input.knots,
                     input.controls);
}

// Every knot and control of the curve; formats without knot times leave their knots at 0.
inline Decoded DecodeAll(const anim::curve2& curve, const float* identity = anim::CurveIdentityScaleShear)
{
    const std::int32_t knotCount = anim::CurveGetKnotCount(curve);
    Decoded decoded{std::vector<float>(static_cast<std::size_t>(knotCount)),
                    std::vector<float>(static_cast<std::size_t>(knotCount * anim::CurveGetDimension(curve)))};
    anim::CurveExtractKnotValues(curve, 0, knotCount, decoded.knots.data(), decoded.controls.data(), identity);
    return decoded;
}

// Curve data laid out by hand in the format's host layout, with arrays the fixture owns.
class RawCurve
{
public:
    explicit RawCurve(std::int32_t format, std::int32_t degree = 0)
        : m_data(static_cast<std::size_t>(anim::CurveDataShapeFor(format).size > 0 ? anim::CurveDataShapeFor(format).size : 64))
    {
        m_data[anim::CurveFormatByteOffset] = static_cast<unsigned char>(format);
        m_data[anim::CurveDegreeByteOffset] = static_cast<unsigned char>(degree);
        m_curve.Set(anim::CurveFormatDefinition(format), m_data.data());
    }

    RawCurve(const RawCurve&) = delete;
    RawCurve& operator=(const RawCurve&) = delete;

    template <typename Value>
    RawCurve& Field(std::int32_t offset, Value value)
    {
        anim::StoreCurveField(m_data.data(), offset, value);
        return *this;
    }

    template <typename Value>
    RawCurve& Fields(std::int32_t offset, const std::vector<Value>& values)
    {
        std::memcpy(m_data.data() + offset, values.data(), values.size() * sizeof(Value));
        return *this;
    }

    // Stores an array member over a copy of the elements; the count may be told apart from the elements.
    template <typename Value>
    RawCurve& Array(std::int32_t offset, const std::vector<Value>& elements, std::int32_t count = -1)
    {
        m_arrays.emplace_back(elements.size() * sizeof(Value));
        if (!elements.empty())
            std::memcpy(m_arrays.back().data(), elements.data(), elements.size() * sizeof(Value));
        anim::StoreCurveArray(m_data.data(), offset, count >= 0 ? count : static_cast<std::int32_t>(elements.size()),
                        elements.empty() ? nullptr : m_arrays.back().data());
        return *this;
    }

    RawCurve& Count(std::int32_t offset, std::int32_t count)
    {
        anim::StoreCurveField(m_data.data(), offset, count);
        return *this;
    }

    RawCurve& Definition(const modelfile::DataTypeMember* definition)
    {
        m_curve.Set(definition, m_data.data());
        return *this;
    }

    anim::curve2& Curve() { return m_curve; }
    const std::vector<unsigned char>& Bytes() const { return m_data; }

private:
    std::vector<unsigned char> m_data;
    std::vector<std::vector<unsigned char>> m_arrays;
    anim::curve2 m_curve;
};

// The offset of a format's first and second array members in the host layout.
inline std::int32_t FirstArray(std::int32_t format)
{
    return anim::CurveDataShapeFor(format).arrays[0].offset;
}

inline std::int32_t SecondArray(std::int32_t format)
{
    return anim::CurveDataShapeFor(format).arrays[1].offset;
}
} // namespace curve_fixtures
