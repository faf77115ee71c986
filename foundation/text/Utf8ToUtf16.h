#pragma once

#include <cstddef>

// UTF-8 to UTF-16 conversion of zero-terminated texts. Code points above U+FFFF become surrogate pairs.
// A byte sequence that is not well-formed UTF-8 (a stray continuation byte, a cut-off or overlong
// sequence, an encoded surrogate, a value above U+10FFFF) becomes one U+FFFD for each maximal
// ill-formed part, so every input converts.

// The number of UTF-16 units of the text, the terminator not counted.
std::size_t Utf16LengthOfUtf8(const char* text);

// Writes the UTF-16 form and its terminator; the buffer must hold Utf16LengthOfUtf8(text) + 1 units.
void ConvertUtf8ToUtf16(const char* text, char16_t* buffer);

// The bytes of the well-formed UTF-8 sequence the text starts with (1 to 4); 0 when it starts with an
// ill-formed part or the terminator.
std::size_t WellFormedUtf8Length(const char* text);
