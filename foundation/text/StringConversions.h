#pragma once

#include "foundation/text/String.h"

#include <cstdint>

// Conversions between text and numbers or booleans. The number readers take what the C library's
// "%d" and "%f" take (leading whitespace, a sign, then digits; for floats also a fraction, an exponent,
// "inf" and "nan") and always read in the "C" locale. Integers out of the 32-bit range saturate.

// True when the text starts with a number; value is then the number, else 0.
bool ReadInt(const char* text, std::int32_t& value);
bool ReadFloat(const char* text, float& value);
// As ReadFloat, for a double: C's strtod in the "C" locale (decimal or hexadecimal, "inf", "nan").
bool ReadDouble(const char* text, double& value);
// As ReadInt; end is set to the first character after the number (the text itself when none was read).
bool ReadInt(const char* text, std::int32_t& value, const char*& end);
// As ReadFloat; end is set to the first character after the number (the text itself when none was read).
bool ReadFloat(const char* text, float& value, const char*& end);

// "true" or "false".
String BoolToString(bool value);
