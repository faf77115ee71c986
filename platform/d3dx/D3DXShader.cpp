/*
 * Compiles shader source into a serialized description of its constants and inputs, and reads the
 * inputs back from such bytes. Compilation is a chain in which a stage runs only if the one before
 * succeeded, and results are allocated after the last stage that can report an error. Error texts
 * reach the caller through Fail.
 */
#include "platform/d3dx/D3DXShader.h"

#include "platform/d3dx/HlslDeclarationReader.h"
#include "platform/d3dx/HlslPreprocessor.h"

#include <cstring>
#include <string>

namespace
{
bool VersionOfProfile(const char* profile, DWORD& version)
{
    // Names are compared exactly, including case. A null or unknown profile leaves version
    // untouched.
    static const std::pair<const char*, DWORD> kProfiles[] = {
        {"vs_2_0", D3DVS_VERSION(2, 0)},
        {"ps_2_0", D3DPS_VERSION(2, 0)},
        {"vs_3_0", D3DVS_VERSION(3, 0)},
        {"ps_3_0", D3DPS_VERSION(3, 0)},
    };
    for (const auto& [name, profileVersion] : kProfiles)
        if (profile != nullptr && std::strcmp(profile, name) == 0)
        {
            version = profileVersion;
            return true;
        }
    return false;
}

// FNV-1a over the profile and the preprocessed text.
std::uint32_t Fingerprint(const std::string& text, DWORD version)
{
    std::uint32_t hash = 2166136261u;
    auto add = [&hash](std::uint8_t byte) {
        hash ^= byte;
        hash *= 16777619u;
    };
    // The version goes in low byte first, whatever the host's byte order, so the same text under
    // vs_2_0 and vs_3_0 gives different values.
    for (int shift = 0; shift < 32; shift += 8)
        add(static_cast<std::uint8_t>(version >> shift));
    for (const char c : text)
        add(static_cast<std::uint8_t>(c));
    return hash;
}

HRESULT Fail(const std::string& text, ID3DXBuffer** errors)
{
    if (errors != nullptr)
    {
        *errors = new ID3DXBuffer(static_cast<std::uint32_t>(text.size() + 1));
        // The extra byte copies the terminator, so the buffer can be read as a C string.
        std::memcpy((*errors)->GetBufferPointer(), text.c_str(), text.size() + 1);
    }
    return E_FAIL;
}
} // namespace

HRESULT D3DXCompileShader(const char* source, UINT length, const D3DXMACRO* defines, ID3DXInclude* include,
                          const char* entryPoint, const char* profile, DWORD /*flags*/, ID3DXBuffer** shader,
                          ID3DXBuffer** errors, ID3DXConstantTable** table)
{
    // Outputs are cleared before any check, so a failure leaves no stale pointer behind.
    if (shader != nullptr)
        *shader = nullptr;
    if (errors != nullptr)
        *errors = nullptr;
    if (table != nullptr)
        *table = nullptr;
    if (shader == nullptr || source == nullptr || entryPoint == nullptr)
        return Fail("memory: error X3000: no source, entry point or output\n", errors);

    ShaderProgram program;
    if (!VersionOfProfile(profile, program.version))
        return Fail(std::string("memory: error X3539: unknown profile '") + (profile != nullptr ? profile : "") + "'\n",
                    errors);

    HlslPreprocessor preprocessor(defines, include);
    std::string text;
    if (!preprocessor.Run(source, length, text))
        return Fail(preprocessor.GetErrors(), errors);
    HlslDeclarationReader reader;
    if (!reader.Read(text, entryPoint, program))
        return Fail(reader.GetErrors(), errors);
    // Taken from the preprocessed text, so macros and included files count. It must be set before
    // ToBytes and before the move into the table.
    program.fingerprint = Fingerprint(text, program.version);

    const std::vector<std::uint8_t> bytes = program.ToBytes();
    *shader = new ID3DXBuffer(static_cast<std::uint32_t>(bytes.size()));
    std::memcpy((*shader)->GetBufferPointer(), bytes.data(), bytes.size());
    // Moving the program empties it, so this follows the serialization.
    if (table != nullptr)
        *table = new ID3DXConstantTable(std::move(program));
    return S_OK;
}

HRESULT D3DXGetShaderInputSemantics(const void* function, UINT size, D3DXSEMANTIC* semantics, UINT* count)
{
    ShaderProgram program;
    if (count == nullptr || !ShaderProgram::FromBytes(function, size, program))
        return E_FAIL;
    if (semantics == nullptr)
    {
        *count = static_cast<UINT>(program.inputs.size());
        return S_OK;
    }
    // Too little room is not an error: with room for 2 of 3 inputs, the first 2 are written and
    // count becomes 2.
    const UINT written = *count < program.inputs.size() ? *count : static_cast<UINT>(program.inputs.size());
    for (UINT index = 0; index < written; ++index)
        semantics[index] = program.inputs[index];
    *count = written;
    return S_OK;
}
