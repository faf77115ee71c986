#pragma once

#include "foundation/text/String.h"

#include <cstdint>
#include <memory>

// Byte blobs as text and back, in the standard alphabet
// "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/" with "=" as the pad character.
namespace Base64
{
// Appends the encoding of the data to out. With a line length other than 0 a line feed follows every
// (line length / 4) groups of four characters (every group for line lengths below 4).
void Encode(String& out, const void* data, std::uint32_t length, std::uint32_t lineLength);

// Decodes the text into a new buffer of exactly the decoded size, freeing the previous buffer first;
// buffer stays null and length 0 when nothing decodes. Characters outside the alphabet (spaces, line
// breaks) are skipped; "=" fills a place without counting as data. False when memory for the bytes
// could not be had: buffer and length are then empty too, but nothing was decoded.
[[nodiscard]] bool Decode(std::unique_ptr<std::uint8_t[]>& buffer, std::uint32_t& length, const String& text);

// One group: count (1 to 3) bytes into four characters, padded with "=".
void EncodeBlock(const std::uint8_t* in, std::uint32_t count, char* out);
// One group: four 6-bit values into three bytes.
void DecodeBlock(const std::uint8_t* values, std::uint8_t* out);
} // namespace Base64
