#pragma once

// Scalar helpers shared by the math types. All work in single precision unless said otherwise.

inline constexpr float Pi = 3.1415927f;
inline constexpr float TwoPi = 6.2831855f;
inline constexpr float HalfPi = 1.5707964f;

// True when |a - b| <= 1e-6, or when |a - b| <= 1e-6 * max(|a|, |b|). A NaN operand gives false.
bool FloatEquals(float a, float b);
inline bool FloatDiffers(float a, float b)
{
    return !FloatEquals(a, b);
}

// The minimum and maximum decided by the sign of the rounded difference a - b: on a tie MinFloat
// returns b and MaxFloat returns a; a NaN difference returns a from MinFloat and b from MaxFloat.
float MinFloat(float a, float b);
float MaxFloat(float a, float b);

// Raises value to lower, then lowers the result to upper. A NaN value gives upper; a lower bound
// above the upper one gives upper.
float Clamp(float value, float lower, float upper);

// asin and acos that accept any input: arguments at or beyond +-1 give the end of the range, NaN
// gives the value for -1.
float SafeAsin(float x);
float SafeAcos(float x);

bool IsNaN(float x);
bool IsNaN(double x);
// True when x is infinite or NaN.
bool IsNotFinite(float x);
bool IsNotFinite(double x);
