#include "render/shaders/GpuPreprocessedLibrary.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "platform/common/ByteOrder.h"
#include "foundation/diagnostics/Log.h"
#include "render/shaders/GpuCompiledProgram.h"
#include "render/shaders/GpuPixelPreprocessedLibrary.h"
#include "render/shaders/GpuShaderProfile.h"
#include "render/shaders/GpuVertexPreprocessedLibrary.h"
#include "render/shaders/ResourceManager.h"
#include "render/shaders/ShaderSourceScanner.h"

#include <cstdint>
#include <limits>

namespace
{
// The width of the permutation count.
constexpr std::uint32_t PERMUTATION_COUNT_BITS = 32;
} // namespace

GpuPreprocessedLibrary* GpuPreprocessedLibrary::Create(std::int32_t profile, std::int32_t target,
                                                       const String& includeDirectory)
{
    if (target == GpuShaderProfile::VertexTarget)
        return new GpuVertexPreprocessedLibrary(profile, target, includeDirectory);
    if (target == GpuShaderProfile::PixelTarget)
        return new GpuPixelPreprocessedLibrary(profile, target, includeDirectory);
    return nullptr;
}

GpuPreprocessedLibrary::GpuPreprocessedLibrary(std::int32_t profile, std::int32_t target, const String& includeDirectory)
    : m_profile(profile), m_target(target), m_includeDirectory(includeDirectory),
      m_permutationState(std::make_unique<PermutationState>(*this, 0))
{
}

GpuPreprocessedLibrary::~GpuPreprocessedLibrary()
{
    // The compiled programs first (the subclass has deleted the program objects made from them), then
    // what described them, then the source text.
    m_compiledPrograms.clear();
    m_variables.clear();
    m_permutationState.reset();
    m_permutationTable.clear();
    FreeFileBlock(m_sourceText);
}

bool GpuPreprocessedLibrary::LoadFromFile(const String& path)
{
    m_path = path;
    m_origin = OriginFile;
    File file;
    if (!file.Open(path, FileMode::Read))
    {
        Log("Unable to open file: %s for reading.", path.GetCString());
        return false;
    }
    const std::uint32_t fileSize = file.GetSize();
    std::uint8_t headerBytes[ShaderLibraryFormat::HEADER_SIZE];
    // A file too short for its header would leave the header's words unread.
    if (fileSize < ShaderLibraryFormat::HEADER_SIZE ||
        file.Read(headerBytes, ShaderLibraryFormat::HEADER_SIZE) != ShaderLibraryFormat::HEADER_SIZE)
        return Damaged("the header is cut off");

    const ShaderLibraryFormat::Header header = ShaderLibraryFormat::ReadHeader(headerBytes);
    // Problems with the data reach standard error, naming the file: each refusal below is logged as one,
    // and where the engine's own line names no file (the magic number) or it has none (the reserved
    // fields), the line that says the file is damaged follows or stands in.
    if (header.magic != ShaderLibraryFormat::MAGIC)
    {
        Log("Invalid magic number, it is: %X but must be %X.", header.magic, ShaderLibraryFormat::MAGIC);
        return Damaged("its magic number is wrong");
    }
    if (header.version != ShaderLibraryFormat::VERSION)
    {
        LogDataProblem("Invalid version for pre-compiled shader %s is: %d.", path.GetCString(), static_cast<int>(header.version));
        return false;
    }
    if (header.reserved0 != ShaderLibraryFormat::RESERVED_0 || header.reserved4 != ShaderLibraryFormat::RESERVED_4)
        return Damaged("the reserved header fields are not 0 and 4");
    if (header.platform != ShaderLibraryFormat::PLATFORM_WINDOWS)
    {
        LogDataProblem("Invalid platform for pre-compiled shader %s is: %d.", path.GetCString(), static_cast<int>(header.platform));
        return false;
    }
    // The tables are read by the offsets the header gives: offsets that do not fit the file would have
    // the reader run past what it read.
    if (!CheckLayout(header, fileSize))
        return false;

    const std::uint32_t tablesSize = header.permutationTableOffset +
                                     ShaderLibraryFormat::PERMUTATION_ENTRY_SIZE * header.permutationCount -
                                     ShaderLibraryFormat::HEADER_SIZE;
    std::vector<std::uint8_t> tables(tablesSize);
    if (file.Read(tables.data(), tablesSize) != tablesSize)
        return Damaged("the tables are cut off");
    const bool parsed = Parse(header, tables.data(), fileSize);
    file.Close();
    return parsed;
}

bool GpuPreprocessedLibrary::LoadFromResource(const String& name)
{
    m_path = name;
    m_origin = OriginResource;
    const ResourceManager* resources = ResourceManager::GetInstance();
    const std::uint8_t* bytes = resources != nullptr ? resources->GetData(name) : nullptr;
    if (bytes == nullptr)
    {
        Log("Default resource, not found: %s", name.GetCString());
        return false;
    }
    return LoadFromResourceBytes(name, bytes, static_cast<std::uint32_t>(resources->GetSize(name)));
}

bool GpuPreprocessedLibrary::LoadFromResourceBytes(const String& name, const std::uint8_t* bytes, std::uint32_t size)
{
    m_path = name;
    m_origin = OriginResource;
    // A resource is read by the same offsets as a file, and damaged bytes are refused the same way: too
    // short for the header or the tables, the reader would run past them. Problems with the data reach
    // standard error: the refusal is logged as one, naming the resource.
    if (bytes == nullptr || size < ShaderLibraryFormat::HEADER_SIZE)
        return Damaged("the header is cut off");
    const ShaderLibraryFormat::Header header = ShaderLibraryFormat::ReadHeader(bytes);
    if (header.reserved0 != ShaderLibraryFormat::RESERVED_0 || header.reserved4 != ShaderLibraryFormat::RESERVED_4)
        return Damaged("the reserved header fields are not 0 and 4");
    if (!CheckLayout(header, size))
        return false;
    m_resourceBytes = bytes;
    return Parse(header, bytes + ShaderLibraryFormat::HEADER_SIZE, size);
}

bool GpuPreprocessedLibrary::LoadFromSource(const String& path)
{
    m_path = path;
    m_origin = OriginSource;
    ShaderSourceScanner scanner(m_variables);
    m_sourceScanned = scanner.ScanFile(path, &m_sourceText);
    if (!m_sourceScanned)
        return false;

    std::uint64_t totalBits = 0;
    for (const auto& [name, variable] : m_variables)
        totalBits += variable.GetBits();
    // The permutation count is 2 to the power of the bits in 32 bits: from 32 bits on it no longer fits
    // (the shift is undefined, and a wrapped count of 0 or 1 would leave every index past the program
    // slots), so such a source is refused although its scan succeeded.
    if (totalBits >= PERMUTATION_COUNT_BITS)
    {
        LogDataProblem("Shader source %s has too many variants: %u bits, at most %u.\n", path.GetCString(),
            static_cast<unsigned>(totalBits), PERMUTATION_COUNT_BITS - 1);
        return false;
    }
    StartPermutations(static_cast<std::uint32_t>(totalBits));
    return true;
}

GpuCompiledProgram* GpuPreprocessedLibrary::GetCurrentProgram()
{
    const std::uint32_t index = m_permutationState->GetIndex();
    // A walk with Next ends with the index one past the last permutation, and a caller may ask before it
    // restores the index: looking that up would read past the array of programs. It gets no program, as
    // for a permutation that cannot be loaded.
    if (index >= m_compiledPrograms.size())
        return nullptr;
    if (m_compiledPrograms[index] == nullptr)
    {
        if (m_origin == OriginSource && m_sourceText != nullptr)
            m_compiledPrograms[index] = std::make_unique<GpuCompiledProgram>(m_sourceText, m_profile, m_target,
                                                                             m_includeDirectory,
                                                                             m_permutationState->GetDefines());
        else if (m_origin == OriginFile || m_origin == OriginResource)
            m_compiledPrograms[index].reset(LoadProgram(index));
    }
    return m_compiledPrograms[index].get();
}

void GpuPreprocessedLibrary::DumpVariables() const
{
    Log("------Preprocessor Variables------");
    for (const auto& [name, variable] : m_variables)
        Log("%s: uses %d bits", name.GetCString(), static_cast<int>(variable.GetBits()));
}

bool GpuPreprocessedLibrary::CheckLayout(const ShaderLibraryFormat::Header& header, std::uint64_t dataSize)
{
    const std::uint64_t namesStart = ShaderLibraryFormat::HEADER_SIZE +
                                     std::uint64_t{ShaderLibraryFormat::VARIABLE_ENTRY_SIZE} * header.variableCount;
    const std::uint64_t tablesEnd =
        std::uint64_t{header.permutationTableOffset} +
        std::uint64_t{ShaderLibraryFormat::PERMUTATION_ENTRY_SIZE} * header.permutationCount;
    if (header.permutationTableOffset < namesStart)
        return Damaged("the permutation table overlaps the variable table");
    if (tablesEnd > dataSize)
        return Damaged("the permutation table lies past the end");
    return true;
}

bool GpuPreprocessedLibrary::Parse(const ShaderLibraryFormat::Header& header, const std::uint8_t* bytes,
                                   std::uint32_t dataSize)
{
    // The caller asks for a profile and a target: another value is a damaged header or a misplaced file.
    // The engine's line names no file; the damaged line that follows names it, since problems with the
    // data reach standard error.
    if (header.profile != static_cast<std::uint32_t>(m_profile))
    {
        Log("Profile mismatch: loaded %x, desired %x", header.profile, static_cast<std::uint32_t>(m_profile));
        return Damaged("its profile is not the one asked for");
    }
    if (header.target != static_cast<std::uint32_t>(m_target))
    {
        Log("Target mismatch: loaded %x, desired %x", header.target, static_cast<std::uint32_t>(m_target));
        return Damaged("its target is not the one asked for");
    }

    const std::uint32_t namesOffset = ShaderLibraryFormat::VARIABLE_ENTRY_SIZE * header.variableCount;
    const std::uint32_t namesLength = header.permutationTableOffset - ShaderLibraryFormat::HEADER_SIZE - namesOffset;
    std::uint32_t namePosition = 0;
    std::uint64_t totalBits = 0;
    for (std::uint32_t index = 0; index < header.variableCount; ++index)
    {
        const std::uint8_t* entry = bytes + ShaderLibraryFormat::VARIABLE_ENTRY_SIZE * index;
        const std::uint32_t nameLength = ReadUInt32LittleEndian(entry + 4);
        const std::uint32_t bits = ReadUInt32LittleEndian(entry + 8);
        const std::uint32_t highestValue = ReadUInt32LittleEndian(entry + 12);
        // A name longer than what is left of its block would be read from the permutation table or past
        // the bytes read.
        if (nameLength > namesLength - namePosition)
            return Damaged("a variable name runs past the names block");
        // See MAXIMUM_TOTAL_BITS.
        totalBits += bits;
        if (totalBits > ShaderLibraryFormat::MAXIMUM_TOTAL_BITS)
            return Damaged("the variables take too many bits");
        String name;
        name.Assign(reinterpret_cast<const char*>(bytes + namesOffset + namePosition), nameLength);
        namePosition += nameLength;
        const PreprocessorVariable variable(name, highestValue == 0 ? 1 : highestValue, bits, ReadUInt32LittleEndian(entry + 16));
        // A second variable of one name would count its bits into the index while the map keeps only one
        // of them: the index fields would no longer match the variables that set them.
        if (!m_variables.emplace(name, variable).second)
            return Damaged("a variable name appears twice");
    }
    StartPermutations(static_cast<std::uint32_t>(totalBits));

    const std::uint8_t* table = bytes + header.permutationTableOffset - ShaderLibraryFormat::HEADER_SIZE;
    for (std::uint32_t index = 0; index < header.permutationCount; ++index)
    {
        const std::uint8_t* entry = table + ShaderLibraryFormat::PERMUTATION_ENTRY_SIZE * index;
        const ShaderLibraryFormat::PermutationEntry permutation{
            ReadUInt32LittleEndian(entry), ReadUInt32LittleEndian(entry + 4), ReadUInt32LittleEndian(entry + 8)};
        // The index names the slot its program is stored in, and the program is read by offset and size:
        // outside the slots or the bytes, the load would write or read past them.
        if (permutation.permutationIndex >= m_permutationCount)
            return Damaged("a permutation index lies outside the variables' range");
        if (std::uint64_t{permutation.offset} + permutation.size > dataSize ||
            permutation.offset > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()))
            return Damaged("a program lies past the end");
        m_permutationTable.push_back(permutation);
    }
    for (const ShaderLibraryFormat::PermutationEntry& permutation : m_permutationTable)
        m_compiledPrograms[permutation.permutationIndex].reset(LoadProgram(permutation.permutationIndex));
    return true;
}

bool GpuPreprocessedLibrary::Damaged(const char* what)
{
    LogDataProblem("Pre-compiled shader %s is damaged: %s.\n", m_path.GetCString(), what);
    return false;
}

GpuCompiledProgram* GpuPreprocessedLibrary::LoadProgram(std::uint32_t permutationIndex)
{
    // A library may table no program at all: it loads, and its shader has nothing to put on the device,
    // as for a permutation that failed to compile.
    if (m_permutationTable.empty())
        return nullptr;
    const ShaderLibraryFormat::PermutationEntry* found = &m_permutationTable.front();
    for (const ShaderLibraryFormat::PermutationEntry& entry : m_permutationTable)
        if (entry.permutationIndex == permutationIndex)
        {
            found = &entry;
            break;
        }

    if (m_origin == OriginResource)
        return new GpuCompiledProgram(m_resourceBytes + found->offset, found->size);

    // Problems with the data reach standard error. A file cut short since its tables were read is as
    // unreadable as one that does not open: the program's bytes are not all there.
    File file;
    std::vector<std::uint8_t> program(found->size);
    if (!file.Open(m_path, FileMode::Read))
    {
        LogDataProblem("Could not read Q7 file: %s", m_path.GetCString());
        return nullptr;
    }
    file.Seek(static_cast<std::int32_t>(found->offset), SeekOrigin::Begin);
    if (file.Read(program.data(), found->size) != found->size)
    {
        LogDataProblem("Could not read Q7 file: %s", m_path.GetCString());
        return nullptr;
    }
    return new GpuCompiledProgram(program.data(), found->size);
}

void GpuPreprocessedLibrary::StartPermutations(std::uint32_t totalBits)
{
    m_permutationCount = 1u << totalBits;
    m_compiledPrograms.clear();
    m_compiledPrograms.resize(m_permutationCount);
    m_permutationState = std::make_unique<PermutationState>(*this, totalBits);
}
