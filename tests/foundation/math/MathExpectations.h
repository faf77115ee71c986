#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <vector>

// The floats of a math value in storage order.
template <typename Value>
std::vector<float> StoredFloats(const Value& value)
{
    static_assert(sizeof(Value) % sizeof(float) == 0);
    std::vector<float> floats(sizeof(Value) / sizeof(float));
    std::memcpy(floats.data(), &value, sizeof(Value));
    return floats;
}

// Succeeds when every stored float of actual lies within tolerance of the one of expected; -0 and +0
// count as equal. Use == for exact, byte-wise results.
template <typename Value>
::testing::AssertionResult Near(const Value& actual, const Value& expected, float tolerance = 1e-6f)
{
    const std::vector<float> a = StoredFloats(actual);
    const std::vector<float> e = StoredFloats(expected);
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        if (std::fabs(a[i] - e[i]) <= tolerance)
            continue;
        std::ostringstream text;
        text.precision(9);
        text << "float " << i << " is " << a[i] << ", expected " << e[i] << "\n  actual:";
        for (const float f : a)
            text << " " << f;
        text << "\n  expected:";
        for (const float f : e)
            text << " " << f;
        return ::testing::AssertionFailure() << text.str();
    }
    return ::testing::AssertionSuccess();
}

// The sine and cosine of a quarter turn's half angle, 1/sqrt(2).
constexpr float Sqrt1_2 = 0.70710678f;
