// Feeds arbitrary bytes to the stand-in HLSL compiler and to the reader of compiled programs. The first
// byte chooses: an even byte compiles the rest as source (its low bits pick the profile; "#include" of
// "self.h" gives the source again, of "common.h" a small header), an odd byte reads the rest as a
// compiled program. Compiling either fails with an error text or gives a program that reads back as it
// was written; nothing may crash, recurse without end or grow without bound.
#include "fuzz/FuzzCheck.h"
#include "platform/d3dx/D3DXShader.h"
#include "platform/d3dx/ShaderProgram.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
const char* const kProfiles[] = {"vs_2_0", "ps_2_0", "vs_3_0", "ps_3_0"};
constexpr std::uint8_t kProfileMask = 6;
constexpr std::uint8_t kReadProgram = 1;


class FuzzInclude : public ID3DXInclude
{
public:
    explicit FuzzInclude(const std::string& source) : m_source(source) {}
    virtual ~FuzzInclude() = default;

    HRESULT Open(D3DXINCLUDE_TYPE, const char* fileName, const void*, const void** data, UINT* bytes) override
    {
        const std::string* file = std::strcmp(fileName, "self.h") == 0     ? &m_source
                                  : std::strcmp(fileName, "common.h") == 0 ? &m_common
                                                                           : nullptr;
        if (file == nullptr)
            return E_FAIL;
        *data = file->data();
        *bytes = static_cast<UINT>(file->size());
        return S_OK;
    }
    HRESULT Close(const void*) override { return S_OK; }

private:
    const std::string& m_source;
    const std::string m_common = "#define COMMON 1\nfloat4x4 worldViewProjection;\n";
};

void Compile(std::uint8_t selector, const std::string& source)
{
    const D3DXMACRO defines[] = {{"SKINNED", "1"}, {nullptr, nullptr}};
    FuzzInclude include(source);
    ID3DXBuffer* code = nullptr;
    ID3DXBuffer* errors = nullptr;
    ID3DXConstantTable* table = nullptr;
    const HRESULT result = D3DXCompileShader(source.data(), static_cast<UINT>(source.size()), defines, &include, "main",
                                             kProfiles[(selector & kProfileMask) >> 1], 0, &code, &errors, &table);
    FuzzCheck((result == S_OK) == (code != nullptr));
    if (code != nullptr)
    {
        ShaderProgram program;
        FuzzCheck(ShaderProgram::FromBytes(code->GetBufferPointer(), code->GetBufferSize(), program));
        const std::vector<std::uint8_t> again = program.ToBytes();
        FuzzCheck(again.size() == code->GetBufferSize() && std::memcmp(again.data(), code->GetBufferPointer(), again.size()) == 0);
        code->Release();
    }
    if (errors != nullptr)
        errors->Release();
    if (table != nullptr)
        table->Release();
}

void ReadProgram(const std::vector<std::uint8_t>& bytes)
{
    ShaderProgram program;
    if (ShaderProgram::FromBytes(bytes.data(), bytes.size(), program))
        static_cast<void>(program.ToBytes());
    UINT count = 0;
    if (D3DXGetShaderInputSemantics(bytes.data(), static_cast<UINT>(bytes.size()), nullptr, &count) == S_OK)
    {
        std::vector<D3DXSEMANTIC> semantics(count);
        FuzzCheck(D3DXGetShaderInputSemantics(bytes.data(), static_cast<UINT>(bytes.size()), semantics.data(), &count) == S_OK);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kFuzzInputLimit)
        return 0;
    if ((data[0] & kReadProgram) != 0)
        ReadProgram(std::vector<std::uint8_t>(data + 1, data + size));
    else
        Compile(data[0], std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    return 0;
}
