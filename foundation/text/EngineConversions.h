#pragma once

#include <cstddef>
#include <cstdint>

// The math-value conversions that FormatString understands beside the standard ones ("%VEC3" and so on).
// The argument of every conversion is a pointer to the value, except FOURCC, which takes the code itself.
struct EngineArgument
{
    const void* value;
    std::uint32_t code;
};

struct EngineConversion
{
    const char* name;
    std::size_t nameLength;
    bool takesCode;
    // Prints the value into the buffer (always terminated, cut to size - 1 characters).
    void (*print)(char* buffer, std::size_t size, EngineArgument argument);
};

// The conversion whose name the text begins with (names are matched case-sensitively, in a fixed
// order), or null.
const EngineConversion* FindEngineConversion(const char* text);
