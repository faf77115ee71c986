#pragma once

#include "foundation/core/NonCopyable.h"
#include "foundation/text/String.h"
#include "platform/d3dx/D3DXTypes.h"
#include "render/device/VertexElementList.h"
#include "render/shaders/ProgramDefines.h"

#include <cstdint>
#include <set>

class ID3DXBuffer;
class ID3DXConstantTable;

// A program as the compiler produced it: its code and its constant table, each held with one reference.
// Built from precompiled bytes (a library) or compiled from HLSL text. A compilation that fails leaves
// the program without code and logs the compiler's errors.
class GpuCompiledProgram : public NonCopyable
{
public:
    // Hands the compiler the files a source includes: only local includes exist (a system include is
    // tried as local), the name is taken relative to the source's directory, and each file is handed
    // out at most once per compilation.
    class IncludeCallback : public ID3DXInclude
    {
    public:
        explicit IncludeCallback(const String& baseDirectory);
        virtual ~IncludeCallback() = default;

        HRESULT Open(D3DXINCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                     UINT* bytes) override;
        HRESULT Close(const void* data) override;

    private:
        String m_baseDirectory;
        std::set<String> m_included;
    };

    // From precompiled bytes. A failure to hold them or to read their constant table is a fatal error.
    GpuCompiledProgram(const std::uint8_t* bytes, std::uint32_t size);
    // Compiles the zero-terminated source for the profile and target (GpuShaderProfile), entry point
    // "main", with the defines, reading includes relative to includeDirectory.
    GpuCompiledProgram(const char* source, std::int32_t profile, std::int32_t target, const String& includeDirectory,
                       const ProgramDefines& defines);
    ~GpuCompiledProgram() override;

    bool HasCode() const { return m_code != nullptr; }
    ID3DXBuffer* GetCode() const { return m_code; }
    ID3DXConstantTable* GetConstants() const { return m_constants; }
    // The vertex elements a vertex program of this code reads: for each input of usage position, normal,
    // texture coordinate, tangent, binormal or colour, an element (usage, type 0, 4 components, usage
    // index). The code must be there.
    VertexElementList GetVertexElements() const;

private:
    ID3DXBuffer* m_code = nullptr;
    ID3DXConstantTable* m_constants = nullptr;
};
