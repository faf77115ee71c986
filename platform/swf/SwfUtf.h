#pragma once

#include "platform/swf/SwfMemory.h"

#include <cstddef>
#include <string_view>

// The player's conversions between the UTF-8 it keeps texts in and the UTF-16 of its UTF-16 calls. Any
// input converts: an unpaired surrogate, and each byte of UTF-8 that is not well-formed (stray or
// missing continuation bytes, overlong forms, encoded surrogates, values past U+10FFFF), becomes
// U+FFFD.
namespace SwfUtf
{
SwfString ToUtf8(std::u16string_view text);
SwfU16String ToUtf16(std::string_view text);

// How many units of the text fit a buffer of that many units with its terminator, without cutting a
// UTF-8 sequence or a surrogate pair apart; 0 for a capacity of 0.
std::size_t FittingUnits(std::string_view text, std::size_t capacity);
std::size_t FittingUnits(std::u16string_view text, std::size_t capacity);
} // namespace SwfUtf
