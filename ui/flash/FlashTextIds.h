#pragma once

#include <cstdint>
#include <string_view>

// Text ids in movies: a text field whose whole content is an integer shows the text of that id. The
// content reads as a C integer literal, with white space around it: an optional sign, then "0x" or "0X"
// and hexadecimal digits, a leading 0 and octal digits, or decimal digits. Nothing else may stand in it,
// so a field that only begins with a number ("2 players") keeps its text; the value must fit a signed
// 32-bit id.
//
//   std::int32_t id = 0;
//   ParseTextId(u"0x10", id);   // true, id 16
bool ParseTextId(std::u16string_view content, std::int32_t& id);
