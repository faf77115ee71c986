#pragma once

#include "platform/d3dx/D3DXTypes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the stand-in compiler knows of a compiled program, and the bytes it stands for. The device runs
// no code, so a program is its description: the kind and shader model, the constants the code reads
// with their registers, and the inputs of its entry point.
//
// Byte layout (all words 32-bit little-endian):
//   0  version token (D3DVS_VERSION / D3DPS_VERSION)
//   4  magic SHADER_PROGRAM_MAGIC
//   8  total size of the program in bytes
//  12  constant count c
//  16  input count i
//  20  fingerprint of the preprocessed source (tells permutations apart)
//  24  c constants: name length, the name's bytes padded with zeros to a multiple of 4, then register
//      set, register index, register count, class, type, rows, columns, elements
//      i inputs: usage, usage index
struct ShaderConstant
{
    std::string name;
    D3DXREGISTER_SET registerSet = D3DXRS_FLOAT4;
    std::uint32_t registerIndex = 0;
    std::uint32_t registerCount = 0;
    D3DXPARAMETER_CLASS parameterClass = D3DXPC_SCALAR;
    D3DXPARAMETER_TYPE type = D3DXPT_FLOAT;
    std::uint32_t rows = 1;
    std::uint32_t columns = 1;
    std::uint32_t elements = 1;
};

struct ShaderProgram
{
    static constexpr std::uint32_t SHADER_PROGRAM_MAGIC = 0x58444C56u;
    static constexpr std::size_t HEADER_SIZE = 24;

    DWORD version = 0;
    std::uint32_t fingerprint = 0;
    std::vector<ShaderConstant> constants;
    std::vector<D3DXSEMANTIC> inputs;

    bool IsVertexProgram() const { return (version >> 16) == 0xFFFEu; }
    bool IsPixelProgram() const { return (version >> 16) == 0xFFFFu; }

    std::vector<std::uint8_t> ToBytes() const;
    // Reads a program from at most size bytes. False, leaving the result incomplete, when the bytes are
    // not a program or its parts run past its own size or past size.
    static bool FromBytes(const void* data, std::size_t size, ShaderProgram& program);
    // The size a program states in its header, 0 when the bytes do not start like a program. Needs
    // HEADER_SIZE readable bytes.
    static std::uint32_t StatedSize(const void* data);
};
