#pragma once

#include <cstdint>

class File;

// The memory of sound files: 32-byte aligned blocks whose size is a multiple of 32 bytes, from the
// DEFAULT heap. The sound library reads them in place.
namespace SoundBuffer
{
constexpr std::uint32_t ALIGNMENT = 32;

std::uint32_t RoundUp(std::uint32_t bytes);
void Free(std::uint8_t* buffer);
// Reads up to count bytes from the file's position into a new block of RoundUp(count) bytes whose tail
// after the read is zeroed; the bytes read come back in read. Null for 0 bytes.
std::uint8_t* ReadFrom(File& file, std::uint32_t count, std::uint32_t& read);
} // namespace SoundBuffer
