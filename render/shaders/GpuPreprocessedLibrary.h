#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "render/shaders/PermutationState.h"
#include "render/shaders/PreprocessorVariable.h"
#include "render/shaders/ShaderLibraryFormat.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class GpuCompiledProgram;

// Every permutation of one vertex or pixel program: the preprocessor variables, how the permutation
// index is built from their values, and the compiled program of each permutation. Loaded from a
// precompiled library file (all tabled programs at once), from a built-in resource in the same format,
// or from HLSL source, whose permutations are compiled when first asked for. Load failures are logged
// and return false; the caller deletes the library.
class GpuPreprocessedLibrary : public NonCopyable
{
public:
    enum Origin : std::int32_t
    {
        OriginNone = 0,
        OriginSource = 1,
        OriginResource = 2,
        OriginFile = 3,
    };

    using Variables = std::map<String, PreprocessorVariable>;

    // A GpuVertexPreprocessedLibrary for target 0, a GpuPixelPreprocessedLibrary for target 1, null for
    // any other target.
    static GpuPreprocessedLibrary* Create(std::int32_t profile, std::int32_t target, const String& includeDirectory);

    ~GpuPreprocessedLibrary() override;

    bool LoadFromFile(const String& path);
    // From the built-in resource of that name (ResourceManager); "Default resource, not found: <name>"
    // is logged when there is none. Magic, version and platform are not compared.
    bool LoadFromResource(const String& name);
    // The same from the bytes of a resource in the library format, which must outlive the library.
    bool LoadFromResourceBytes(const String& name, const std::uint8_t* bytes, std::uint32_t size);
    bool LoadFromSource(const String& path);

    // The program of the current permutation, loaded or compiled on first use; null when it cannot be
    // loaded, and always for a library whose permutation table is empty. A program whose compilation
    // failed has no code.
    GpuCompiledProgram* GetCurrentProgram();

    PermutationState& GetPermutationState() { return *m_permutationState; }
    std::uint32_t GetTotalBits() const { return m_permutationState->GetTotalBits(); }
    const Variables& GetVariables() const { return m_variables; }
    std::uint32_t GetPermutationCount() const { return m_permutationCount; }
    std::int32_t GetProfile() const { return m_profile; }
    std::int32_t GetTarget() const { return m_target; }
    const String& GetIncludeDirectory() const { return m_includeDirectory; }
    bool IsSourceScanned() const { return m_sourceScanned; }
    Origin GetOrigin() const { return m_origin; }
    const String& GetPath() const { return m_path; }
    const std::vector<ShaderLibraryFormat::PermutationEntry>& GetPermutationTable() const { return m_permutationTable; }

    // Logs "------Preprocessor Variables------" and "<name>: uses <bits> bits" for each variable.
    void DumpVariables() const;

protected:
    GpuPreprocessedLibrary(std::int32_t profile, std::int32_t target, const String& includeDirectory);

private:
    // Reads the tables that follow the header (bytes: the data from offset 40 up to the end of the
    // permutation table) and loads every tabled program. dataSize bounds the programs' offsets.
    bool Parse(const ShaderLibraryFormat::Header& header, const std::uint8_t* bytes, std::uint32_t dataSize);
    // False (logged) unless the tables the header describes lie inside dataSize bytes, after the
    // variable table.
    bool CheckLayout(const ShaderLibraryFormat::Header& header, std::uint64_t dataSize);
    bool Damaged(const char* what);
    GpuCompiledProgram* LoadProgram(std::uint32_t permutationIndex);
    void StartPermutations(std::uint32_t totalBits);

    std::uint32_t m_permutationCount = 1;
    std::int32_t m_profile;
    std::int32_t m_target;
    String m_includeDirectory;
    bool m_sourceScanned = false;
    char* m_sourceText = nullptr;
    Origin m_origin = OriginNone;
    String m_path;
    std::vector<std::unique_ptr<GpuCompiledProgram>> m_compiledPrograms;
    std::vector<ShaderLibraryFormat::PermutationEntry> m_permutationTable;
    std::unique_ptr<PermutationState> m_permutationState;
    Variables m_variables;
    const std::uint8_t* m_resourceBytes = nullptr;
};
