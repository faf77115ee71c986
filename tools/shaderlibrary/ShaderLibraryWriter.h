#pragma once

#include "foundation/text/String.h"
#include "render/shaders/ShaderLibraryFormat.h"

#include <cstdint>
#include <string>
#include <vector>

// Builds precompiled shader libraries in the engine's library format (render/shaders/ShaderLibraryFormat.h).
namespace ShaderLibraryWriter
{
// One program of the library and the permutation index it stands for.
struct Program
{
    std::uint32_t permutationIndex = 0;
    std::vector<std::uint8_t> bytes;
};

struct Library
{
    ShaderLibraryFormat::Header header;
    // In the order of the variable table, which the engine expects in byte-wise name order.
    std::vector<ShaderLibraryFormat::VariableEntry> variables;
    std::vector<Program> programs;
};

// The file's bytes: the header (its counts and table offset filled in from the contents), the variable
// table, the names followed by a zero byte, the permutation table and the programs one after another.
std::vector<std::uint8_t> ToBytes(const Library& library);

// Scans the HLSL source for its variables and compiles every permutation with the engine's compiler
// settings (entry "main", the permutation's defines). False, with the compiler's errors logged, when the
// source does not scan or a permutation does not compile.
bool CompileSource(const String& sourcePath, std::int32_t profile, std::int32_t target, Library& library);

// Writes the bytes to the Linux path; false when the file cannot be written completely.
bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
} // namespace ShaderLibraryWriter
