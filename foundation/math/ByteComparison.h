#pragma once

#include <compare>
#include <cstring>
#include <type_traits>

// Math values compare by their storage bytes, as unsigned bytes in memory order, not by their
// numbers: +0 and -0 differ, equal NaN patterns are equal, and (256, 0) orders below (1, 0).
// Returns -1, 0 or 1.
template <typename Value>
int CompareBytes(const Value& a, const Value& b)
{
    static_assert(std::is_trivially_copyable_v<Value>, "only plain values compare byte-wise");
    const int difference = std::memcmp(&a, &b, sizeof(Value));
    return (difference > 0) - (difference < 0);
}

template <typename Value>
std::strong_ordering OrderBytes(const Value& a, const Value& b)
{
    return CompareBytes(a, b) <=> 0;
}
