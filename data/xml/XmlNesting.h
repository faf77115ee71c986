#pragma once

#include <cstddef>

// How deep an XML text nests its elements, found by a scan that reads markup the way the parser does
// (comments, character data, processing instructions, the document type and quoted attribute values
// hide their angle brackets), so that a text nested too deeply for the parser's recursion is refused
// before it is parsed. A malformed text may be counted deeper than it is, never shallower than what
// the parser reads of it.
//
//   const char* tooDeep = FindNestingBeyond(text, XML_MAXIMUM_NESTING_DEPTH);
//   if (tooDeep != nullptr) ... // the element that opens one level too many

// Elements nest at most this deep in any XML text the engine reads.
constexpr std::size_t XML_MAXIMUM_NESTING_DEPTH = 256;

// The start of the first element that lies deeper than maximumDepth, or null. The text is NUL-terminated.
const char* FindNestingBeyond(const char* text, std::size_t maximumDepth);
