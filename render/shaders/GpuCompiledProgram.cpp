#include "render/shaders/GpuCompiledProgram.h"

#include "data/files/FileBlock.h"
#include "data/files/FileSystem.h"
#include "foundation/diagnostics/FatalError.h"
#include "foundation/diagnostics/Log.h"
#include "platform/d3dx/D3DXShader.h"
#include "render/device/ReleaseObject.h"
#include "render/device/VertexElement.h"
#include "render/shaders/GpuManager.h"
#include "render/shaders/GpuShaderProfile.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// The declaration usages a vertex program's inputs are matched by.
bool IsVertexElementUsage(UINT usage)
{
    return usage == D3DDECLUSAGE_POSITION || usage == D3DDECLUSAGE_NORMAL || usage == D3DDECLUSAGE_TEXCOORD ||
           usage == D3DDECLUSAGE_TANGENT || usage == D3DDECLUSAGE_BINORMAL || usage == D3DDECLUSAGE_COLOR;
}
} // namespace

GpuCompiledProgram::IncludeCallback::IncludeCallback(const String& baseDirectory) : m_baseDirectory(baseDirectory)
{
}

HRESULT GpuCompiledProgram::IncludeCallback::Open(D3DXINCLUDE_TYPE type, const char* fileName, const void* /*parentData*/,
                                                  const void** data, UINT* bytes)
{
    if (type == D3DXINC_SYSTEM)
        Log("System includes for HLSL shader on PC are not supported. Trying to load as local.");
    const String path = m_baseDirectory + String(fileName);
    if (!FileSystem::GetInstance()->FileExists(path))
    {
        Log("Trying to load inexisting header %s", path.GetCString());
        return E_FAIL;
    }
    if (!m_included.insert(path).second)
    {
        Log("Header already included %s", path.GetCString());
        return E_FAIL;
    }
    char* buffer = nullptr;
    *bytes = GpuManager::LoadTextFile(path, buffer);
    *data = buffer;
    // A header that got no buffer (no memory for it, or too large for a file block) has no text to hand
    // over: succeeding would have the compiler read the file's size of bytes through null. The include
    // fails instead, and so does the compilation, as for a header that is missing.
    return buffer != nullptr ? S_OK : E_FAIL;
}

HRESULT GpuCompiledProgram::IncludeCallback::Close(const void* data)
{
    FreeFileBlock(const_cast<void*>(data));
    return S_OK;
}

GpuCompiledProgram::GpuCompiledProgram(const std::uint8_t* bytes, std::uint32_t size)
{
    ID3DXBuffer* created = nullptr;
    if (D3DXCreateBuffer(size, &created) < 0)
        ReportFatalError("Could not create the buffer for loading a pre-compiled program\n");
    // The program takes the buffer once it is whole: until then the buffer is this scope's, and goes
    // with it however the construction ends.
    std::unique_ptr<ID3DXBuffer, ObjectReleaser> code(created);
    // An empty program (damaged data) has nothing to copy, and neither its bytes nor the empty buffer need
    // point anywhere; the constant table below refuses it.
    if (size != 0)
        std::memcpy(code->GetBufferPointer(), bytes, size);
    if (D3DXGetShaderConstantTable(bytes, size, &m_constants) < 0)
        ReportFatalError("Could not extract constant table from pre-compiled shader data.\n");
    m_code = code.release();
}

GpuCompiledProgram::GpuCompiledProgram(const char* source, std::int32_t profile, std::int32_t target,
                                       const String& includeDirectory, const ProgramDefines& defines)
{
    IncludeCallback include(includeDirectory);
    std::vector<D3DXMACRO> macros;
    macros.reserve(defines.size() + 1);
    for (const ProgramDefine& define : defines)
        macros.push_back(D3DXMACRO{define.name.GetCString(), define.value.GetCString()});
    macros.push_back(D3DXMACRO{nullptr, nullptr});

    ID3DXBuffer* errors = nullptr;
    const HRESULT result = D3DXCompileShader(source, static_cast<UINT>(std::strlen(source)), macros.data(), &include,
                                             "main", GpuShaderProfile::GetProfileName(profile, target), 0, &m_code,
                                             &errors, &m_constants);
    if (result < 0 && errors != nullptr)
    {
        Log("Could not compile program: %s for parameters:\n", static_cast<const char*>(errors->GetBufferPointer()));
        for (const ProgramDefine& define : defines)
            Log("Variable: %s, Value=%s", define.name.GetCString(), define.value.GetCString());
    }
    if (errors != nullptr)
        errors->Release();
}

GpuCompiledProgram::~GpuCompiledProgram()
{
    if (m_constants != nullptr)
        m_constants->Release();
    if (m_code != nullptr)
        m_code->Release();
}

VertexElementList GpuCompiledProgram::GetVertexElements() const
{
    const ID3DXBuffer* code = m_code;
    UINT count = 0;
    if (D3DXGetShaderInputSemantics(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &count) < 0)
        ReportFatalError("Could not extract semantics from pre-compiled shader data.\n");
    std::vector<D3DXSEMANTIC> semantics(count);
    D3DXGetShaderInputSemantics(code->GetBufferPointer(), code->GetBufferSize(), semantics.data(), &count);

    VertexElementList elements;
    for (UINT index = 0; index < count; ++index)
        if (IsVertexElementUsage(semantics[index].Usage))
            elements.Add(VertexElement(static_cast<std::int32_t>(semantics[index].Usage), 0, 4,
                                       static_cast<std::int32_t>(semantics[index].UsageIndex), 0));
    return elements;
}
