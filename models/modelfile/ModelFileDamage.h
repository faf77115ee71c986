#pragma once

#include <cstdint>

// What a model or state-graph file breaks of what its header promises, which the reader itself does not
// check: its length ("TotalSize" equals the file's size), its reserved words (zero), where its root lies
// and its checksum ("CRC", over the section array and everything behind the header). The checksum leaves
// the header out, so the root's place is held to the sections on its own: the root record and its
// definition lie inside a section with data, and where they lie among the section's 32-bit values (which
// a reader of the other byte order turns word by word) they start on a 32-bit boundary, as every record
// there does. Null for a file that keeps all of it; otherwise the first broken promise, as a text for a
// message. The bytes must be those of a file the reader has parsed.
//
//   if (const char* damage = FindModelFileDamage(bytes, size))
//       LogDataProblem("<%s> is damaged: %s", path, damage);
const char* FindModelFileDamage(const void* bytes, std::uint32_t fileSize);
