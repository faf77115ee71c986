#pragma once

#include "platform/d3d9/D3D9ShaderTypes.h"
#include "platform/d3d9/D3D9Types.h"
#include "platform/windows/ResultCodes.h"

#include <cstdint>

// The types, numbers and interfaces of the D3DX 9 shader helpers that the engine calls. The stand-ins
// behind them are in this folder.

// One preprocessor definition handed to the compiler; a list ends with a pair of nulls.
struct D3DXMACRO
{
    const char* Name;
    const char* Definition;
};

enum D3DXINCLUDE_TYPE : std::uint32_t
{
    D3DXINC_LOCAL = 0,  // #include "name"
    D3DXINC_SYSTEM = 1, // #include <name>
};

// Supplies the text of the files a source includes. Open hands out the bytes of a file (parentData is
// the text of the including file, null for the source itself); Close gets them back once the compiler
// is done with them.
class ID3DXInclude
{
public:
    virtual HRESULT Open(D3DXINCLUDE_TYPE type, const char* fileName, const void* parentData, const void** data,
                         UINT* bytes) = 0;
    virtual HRESULT Close(const void* data) = 0;

protected:
    ~ID3DXInclude() = default;
};

// A constant of a constant table: the table's own copy of the constant's name. A table also accepts a
// name of one of its constants where it asks for a handle.
using D3DXHANDLE = const char*;

enum D3DXREGISTER_SET : std::uint32_t
{
    D3DXRS_BOOL = 0,
    D3DXRS_INT4 = 1,
    D3DXRS_FLOAT4 = 2,
    D3DXRS_SAMPLER = 3,
};

enum D3DXPARAMETER_CLASS : std::uint32_t
{
    D3DXPC_SCALAR = 0,
    D3DXPC_VECTOR = 1,
    D3DXPC_MATRIX_ROWS = 2,
    D3DXPC_MATRIX_COLUMNS = 3,
    D3DXPC_OBJECT = 4,
    D3DXPC_STRUCT = 5,
};

enum D3DXPARAMETER_TYPE : std::uint32_t
{
    D3DXPT_VOID = 0,
    D3DXPT_BOOL = 1,
    D3DXPT_INT = 2,
    D3DXPT_FLOAT = 3,
    D3DXPT_SAMPLER = 10,
    D3DXPT_SAMPLER1D = 11,
    D3DXPT_SAMPLER2D = 12,
    D3DXPT_SAMPLER3D = 13,
    D3DXPT_SAMPLERCUBE = 14,
};

struct D3DXCONSTANT_DESC
{
    const char* Name;
    D3DXREGISTER_SET RegisterSet;
    UINT RegisterIndex;
    UINT RegisterCount;
    D3DXPARAMETER_CLASS Class;
    D3DXPARAMETER_TYPE Type;
    UINT Rows;
    UINT Columns;
    UINT Elements;
    UINT StructMembers;
    UINT Bytes;
    const void* DefaultValue;
};

struct D3DXCONSTANTTABLE_DESC
{
    const char* Creator;
    DWORD Version;
    UINT Constants;
};

// One input of a program: a declaration usage and its index (TEXCOORD1 is usage 5, index 1).
struct D3DXSEMANTIC
{
    UINT Usage;
    UINT UsageIndex;
};

// Sixteen floats, row by row: m[r][c] is the element of row r and column c.
struct D3DXMATRIX
{
    float m[4][4];
};

struct D3DXVECTOR4
{
    float x;
    float y;
    float z;
    float w;
};
