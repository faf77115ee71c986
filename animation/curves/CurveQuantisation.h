#pragma once

#include "animation/AnimNamespace.h"
#include "animation/curves/KnotSearch.h"

#include <bit>
#include <cstdint>

// The arithmetic of quantised curve data, shared by every format that stores knots or controls as 16- or
// 8-bit words. A quantised knot u stands for the time u * R, where R = 1 / S and S is the knot scale; a
// quantised control word u stands for scale * u + offset. Every step rounds to single precision, as the
// stored data was made to be decoded.
//
//   const float knotScale = KnotScaleFromTruncated(truncated);
//   DecodeKnotWords(words + first, count, 1.0f / knotScale, knotsOut);

namespace anim
{
// The largest value of a control word of each width.
template <typename Word>
inline constexpr float WordMaximum = 0.0f;
template <>
inline constexpr float WordMaximum<std::uint16_t> = 65535.0f;
template <>
inline constexpr float WordMaximum<std::uint8_t> = 255.0f;

// The knot scale a 16-bit "OneOverKnotScaleTrunc" member stands for: the float whose upper 16 bits it is.
inline constexpr int TruncatedKnotScaleShift = 16;

inline float KnotScaleFromTruncated(std::uint16_t truncated)
{
    return std::bit_cast<float>(std::uint32_t{truncated} << TruncatedKnotScaleShift);
}
// The upper 16 bits of a knot scale.
std::uint16_t TruncateKnotScale(float knotScale);

// The knot scale an encoder uses: the word maximum over the last knot, rounded to single precision. A last
// knot of 0 (or no knots) would give an infinite scale; the scale is then 1.
float EncodingKnotScale(std::int32_t knotCount, const float* knots, float wordMaximum);

// The search key of a time: floor(knotScale * time), the product rounded to single precision, as a
// signed 32-bit integer. A product outside that range (or not a number) gives the smallest integer, as
// the processor's own conversion does.
inline std::int32_t QuantisedKnotKey(float knotScale, float time)
{
    constexpr float KeyLimit = 2147483648.0f; // 2^31
    const float scaled = knotScale * time;
    if (!(scaled >= -KeyLimit && scaled < KeyLimit))
        return INT32_MIN;
    const auto truncated = static_cast<std::int32_t>(scaled);
    return static_cast<float>(truncated) > scaled ? truncated - 1 : truncated;
}

// The nearest integer to the value (ties to even) after clamping it to 0 .. maximum; 0 for not a number.
std::uint32_t QuantiseClamped(float value, float maximum);

inline std::int32_t FindKnotInWords(std::int32_t knotCount, const std::uint16_t* knots, std::int32_t key)
{
    return FindKnotU16(knotCount, knots, key);
}

inline std::int32_t FindKnotInWords(std::int32_t knotCount, const std::uint8_t* knots, std::int32_t key)
{
    return FindKnotU8(knotCount, knots, key);
}

// Writes count knot times decoded from words with the time step R.
template <typename Word>
void DecodeKnotWords(const Word* words, std::int32_t count, float timeStep, float* knotsOut)
{
#pragma GCC unroll 4
    for (std::int32_t i = 0; i < count; ++i)
        knotsOut[i] = static_cast<float>(words[i]) * timeStep;
}

// Stores each knot as the nearest integer to knotScale * knot, kept within the word's range: a knot before
// 0 (or after the last) has no word of its own, and wrapping it round would put it at the other end of
// the curve and break the knot order that the search relies on; clamped, it stays at the nearest end.
template <typename Word>
void EncodeKnotWords(std::int32_t knotCount, const float* knots, float knotScale, Word* words)
{
    for (std::int32_t i = 0; i < knotCount; ++i)
        words[i] = static_cast<Word>(QuantiseClamped(knotScale * knots[i], WordMaximum<Word>));
}

// Which control values become quantised components: component j of knot i is controls[i * stride +
// sources[j]] (sources null: component j is value j).
inline std::int32_t SelectedIndex(const std::int32_t* indices, std::int32_t j)
{
    return indices != nullptr ? indices[j] : j;
}

struct ComponentSelection
{
    std::int32_t count;
    const std::int32_t* sources;
    std::int32_t stride;
};

// Finds each selected component's range over the knots: scale = (maximum - minimum) / the word maximum
// (1 when that is exactly 0) and offset = minimum; then stores each knot's components as words,
// knot by knot, the nearest integer to (value - offset) / scale within the word's range.
template <typename Word>
void EncodeComponentWords(std::int32_t knotCount, const float* controls, const ComponentSelection& selection,
                          float* scales, float* offsets, Word* words)
{
    for (std::int32_t j = 0; j < selection.count; ++j)
    {
        float minimum = 0.0f;
        float maximum = 0.0f;
        for (std::int32_t i = 0; i < knotCount; ++i)
        {
            const float value = controls[i * selection.stride + SelectedIndex(selection.sources, j)];
            minimum = i == 0 || value < minimum ? value : minimum;
            maximum = i == 0 || value > maximum ? value : maximum;
        }
        const float scale = (maximum - minimum) / WordMaximum<Word>;
        scales[j] = scale == 0.0f ? 1.0f : scale;
        offsets[j] = minimum;
    }
    for (std::int32_t i = 0; i < knotCount; ++i)
        for (std::int32_t j = 0; j < selection.count; ++j)
        {
            const float value = controls[i * selection.stride + SelectedIndex(selection.sources, j)];
            words[i * selection.count + j] =
                static_cast<Word>(QuantiseClamped((value - offsets[j]) / scales[j], WordMaximum<Word>));
        }
}

// Decodes count knots' groups of componentCount words: component j of knot i, scales[j] * u +
// offsets[j], goes to out[i * outStride + destinations[j]] (destinations null: to out[i * outStride + j]).
template <typename Word>
void DecodeComponentWords(const Word* words, std::int32_t count, std::int32_t componentCount, const float* scales,
                          const float* offsets, float* out, std::int32_t outStride, const std::int32_t* destinations)
{
#pragma GCC unroll 4
    for (std::int32_t i = 0; i < count; ++i)
    {
        const Word* group = words + static_cast<std::int64_t>(i) * componentCount;
        float* value = out + static_cast<std::int64_t>(i) * outStride;
        for (std::int32_t j = 0; j < componentCount; ++j)
            value[SelectedIndex(destinations, j)] = scales[j] * static_cast<float>(group[j]) + offsets[j];
    }
}
} // namespace anim
