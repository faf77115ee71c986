#pragma once

#include "platform/d3dx/D3DXBuffer.h"
#include "platform/d3dx/D3DXConstantTable.h"
#include "platform/d3dx/D3DXTypes.h"

// The stand-in HLSL compiler. It preprocesses the source (HlslPreprocessor), reads its declarations
// (HlslDeclarationReader) and produces a program that describes the constants and inputs of the entry
// point (ShaderProgram) instead of GPU code. Profiles "vs_2_0", "ps_2_0", "vs_3_0" and "ps_3_0" exist;
// any other fails. Flags are ignored.
//
// On success: S_OK, the program in *shader and, when table is not null, its constant table. On failure:
// E_FAIL and, when errors is not null, the error texts ("<file>(<line>): error X<code>: ...") as a
// zero-terminated text. Each output the caller receives carries one reference.
HRESULT D3DXCompileShader(const char* source, UINT length, const D3DXMACRO* defines, ID3DXInclude* include,
                          const char* entryPoint, const char* profile, DWORD flags, ID3DXBuffer** shader,
                          ID3DXBuffer** errors, ID3DXConstantTable** table);

// The inputs of a program of size bytes, in the order of the entry point's parameters. With semantics
// null only *count is set; else *count (the room on entry) is set to the number written. E_FAIL when the
// bytes are not a program.
HRESULT D3DXGetShaderInputSemantics(const void* function, UINT size, D3DXSEMANTIC* semantics, UINT* count);
