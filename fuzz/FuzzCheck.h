#pragma once

#include <cstddef>

// What the fuzz targets begin with: inputs above their size limit are skipped (most targets take up to
// kFuzzInputLimit bytes; larger inputs only slow the search), and a property of the reader that does not
// hold stops the run as a crash libFuzzer reports.
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
//   {
//       if (size > kFuzzInputLimit)
//           return 0;
//       ...
//       FuzzCheck(document != nullptr);
//   }
constexpr std::size_t kFuzzInputLimit = std::size_t{1} << 16;

inline void FuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}
