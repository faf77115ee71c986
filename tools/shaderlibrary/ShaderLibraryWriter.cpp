/*
 * Turns an HLSL source into a library held in memory, lays that library out as bytes, and stores
 * bytes in a file. CompileSource supplies the profile, target, variables and programs; ToBytes
 * derives the counts and offsets from those lists, and WriteFile takes the result without knowing
 * its format. The functions share no state, so each can be used alone with a library or byte
 * vector made elsewhere.
 */
#include "tools/shaderlibrary/ShaderLibraryWriter.h"

#include "foundation/text/PathUtil.h"
#include "platform/d3dx/D3DXBuffer.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/GpuPreprocessedLibrary.h"

#include <cstdio>
#include <memory>

using namespace ShaderLibraryFormat;

std::vector<std::uint8_t> ShaderLibraryWriter::ToBytes(const Library& library)
{
    // Starts at 1 for the zero byte that closes the name block, as the names are stored without
    // terminators of their own. Names of 1 and 2 characters give 1 + 1 + 2 = 4.
    std::uint32_t namesLength = 1;
    for (const VariableEntry& variable : library.variables)
        namesLength += static_cast<std::uint32_t>(variable.name.size());

    // The derived fields go into a copy, so counts already present in the caller's header are
    // ignored rather than trusted.
    Header header = library.header;
    header.variableCount = static_cast<std::uint32_t>(library.variables.size());
    header.permutationCount = static_cast<std::uint32_t>(library.programs.size());
    header.permutationTableOffset = HEADER_SIZE + VARIABLE_ENTRY_SIZE * header.variableCount + namesLength;

    std::vector<std::uint8_t> bytes;
    AppendHeader(bytes, header);
    for (const VariableEntry& variable : library.variables)
    {
        AppendWord(bytes, 0);
        AppendWord(bytes, static_cast<std::uint32_t>(variable.name.size()));
        AppendWord(bytes, variable.bits);
        AppendWord(bytes, variable.highestValue);
        AppendWord(bytes, variable.defaultValue);
    }
    for (const VariableEntry& variable : library.variables)
        bytes.insert(bytes.end(), variable.name.begin(), variable.name.end());
    bytes.push_back(0);

    // Offsets count from the start of the file, with no padding. If the permutation table ends at
    // p, programs of 100 and 60 bytes get offsets p and p + 100, which holds only while the last
    // loop appends them in this same order.
    std::uint32_t programOffset = header.permutationTableOffset + PERMUTATION_ENTRY_SIZE * header.permutationCount;
    for (const Program& program : library.programs)
    {
        AppendWord(bytes, program.permutationIndex);
        AppendWord(bytes, programOffset);
        AppendWord(bytes, static_cast<std::uint32_t>(program.bytes.size()));
        programOffset += static_cast<std::uint32_t>(program.bytes.size());
    }
    for (const Program& program : library.programs)
        bytes.insert(bytes.end(), program.bytes.begin(), program.bytes.end());
    return bytes;
}

bool ShaderLibraryWriter::CompileSource(const String& sourcePath, std::int32_t profile, std::int32_t target,
                                        Library& library)
{
    const std::unique_ptr<GpuPreprocessedLibrary> source(
        GpuPreprocessedLibrary::Create(profile, target, PathUtil::GetDirectory(sourcePath)));
    if (source == nullptr || !source->LoadFromSource(sourcePath))
        return false;

    // A failed scan leaves the caller's library as it was, but a permutation that fails below
    // leaves it partly filled, so its contents count only after a true result.
    library = Library{};
    library.header.profile = static_cast<std::uint32_t>(profile);
    library.header.target = static_cast<std::uint32_t>(target);
    for (const auto& [name, variable] : source->GetVariables())
        library.variables.push_back(VariableEntry{name.GetCString(), variable.GetBits(), variable.GetHighestValue(),
                                                  variable.GetDefaultValue()});

    PermutationState& permutations = source->GetPermutationState();
    permutations.Reset();
    // The body runs before Next is asked, so the permutation that Reset selects is compiled even
    // when there is no other.
    do
    {
        const GpuCompiledProgram* program = source->GetCurrentProgram();
        if (program == nullptr || !program->HasCode())
            return false;
        // The code is copied because the source object that hands out the program is destroyed on
        // return.
        const auto* code = static_cast<const std::uint8_t*>(program->GetCode()->GetBufferPointer());
        library.programs.push_back(Program{permutations.GetIndex(),
                                           std::vector<std::uint8_t>(code, code + program->GetCode()->GetBufferSize())});
    } while (permutations.Next());
    return true;
}

bool ShaderLibraryWriter::WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose comes first so that the file is closed after a short write too. Its result matters
    // because buffered data may fail to reach the file only at this point.
    return std::fclose(file) == 0 && written;
}
