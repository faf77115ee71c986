#pragma once

#include <cstdint>

namespace modelfile
{
struct LoadedFile;
} // namespace modelfile

// What a model or state-graph file the reader has parsed breaks of what its header promises, which the
// reader itself does not check: its length ("TotalSize" equals the file's size), its reserved words
// (zero) and its checksum ("CRC", over the section array and everything behind the header). Null for a
// file that keeps all three; otherwise the first broken promise, as a text for a message.
//
//   if (const char* damage = FindModelFileDamage(*file, size, Gr2Api::CheckFileCrcInMemory(size, bytes)))
//       LogDataProblem("<%s> is damaged: %s", path, damage);
const char* FindModelFileDamage(const modelfile::LoadedFile& file, std::uint32_t fileSize, bool checksumMatches);
