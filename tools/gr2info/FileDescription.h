#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace modelfile
{
class DataTypeMember;
} // namespace modelfile

// Describes a model container in text for a reviewer: its magic (with the width and byte order it
// names), its header, its sections (with their standard labels) and its root object tree, walked
// through the member iterator: every member with its kind and value, records behind pointers once each,
// arrays up to ElementsShown elements.
//
//   DescribeFile(std::cout, bytes);

constexpr std::int32_t ElementsShown = 8;

// Prints the tree of records below the object; records already printed are named, not repeated.
void DescribeTree(std::ostream& out, const modelfile::DataTypeMember* type, const void* object);

// Prints the file; false (after printing what it could) when the file cannot be read.
bool DescribeFile(std::ostream& out, const std::vector<std::uint8_t>& bytes);
