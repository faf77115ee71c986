#pragma once

#include <cstddef>

// UTF-16 to UTF-8 conversion of zero-terminated texts. Surrogate pairs become four-byte sequences; an
// unpaired surrogate becomes U+FFFD.

// The number of UTF-8 bytes of the text, the terminator not counted.
std::size_t Utf8LengthOfUtf16(const char16_t* text);

// Writes the UTF-8 form and its terminator; the buffer must hold Utf8LengthOfUtf16(text) + 1 bytes.
void ConvertUtf16ToUtf8(const char16_t* text, char* buffer);
