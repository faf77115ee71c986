#pragma once

#include <cstdint>

namespace modelfile
{
class DataTypeMember;

// Writes the C type of a member into a bounded text buffer, for listings of data types: an inline member
// writes its own name, a ReferenceMember "struct *", every other kind its C type name.
//
//   char text[64];
//   char* cursor = text;
//   std::int32_t remaining = sizeof(text);
//   AppendMemberCType(member, cursor, remaining);

// Appends as much of the text as fits in front of a terminating zero within the remaining space (nothing
// when no space is left), then advances the cursor to that zero and reduces the space by the characters
// written, so that a further append continues the text.
void AppendMemberCType(const DataTypeMember& member, char*& cursor, std::int32_t& remaining);
} // namespace modelfile
