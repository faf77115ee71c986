/*
 * Declares constants, plain structs and enums for surface locks, viewports, texture sampling and
 * primitive types. Nothing here runs; the numbers travel as arguments into the device's calls and
 * come back in its results. Sampler-state types serve as array indices, so they must stay below
 * the limit declared after them, while usage and lock values are single bits that callers combine
 * with OR.
 */
#pragma once

#include "platform/d3d9/D3D9Types.h"
#include "platform/windows/Rect.h"

#include <cstdint>

// The types and values of Direct3D 9 surfaces, textures, render targets, samplers and draws that the
// engine uses, with the numbers its data and code rely on.

constexpr HRESULT D3DERR_NOTFOUND = static_cast<HRESULT>(0x88760866u);

constexpr std::uint32_t D3DUSAGE_RENDERTARGET = 0x1;
constexpr std::uint32_t D3DUSAGE_DEPTHSTENCIL = 0x2;

constexpr std::uint32_t D3DLOCK_READONLY = 0x10;
constexpr std::uint32_t D3DLOCK_DISCARD = 0x2000;
constexpr std::uint32_t D3DLOCK_NOOVERWRITE = 0x1000;
constexpr std::uint32_t D3DLOCK_NO_DIRTY_UPDATE = 0x8000;

struct D3DLOCKED_RECT
{
    // Bytes from one row to the next, or from one row of 4 x 4 blocks to the next for a block
    // format. A DXT1 level 64 texels wide has 16 blocks of 8 bytes across, so 128.
    std::int32_t Pitch;
    void* pBits;
};

struct D3DBOX
{
    // Left, Top and Front are inside the box; Right, Bottom and Back are one past it.
    std::uint32_t Left;
    std::uint32_t Top;
    std::uint32_t Right;
    std::uint32_t Bottom;
    std::uint32_t Front;
    std::uint32_t Back;
};

struct D3DLOCKED_BOX
{
    std::int32_t RowPitch;
    std::int32_t SlicePitch;
    void* pBits;
};

struct D3DVIEWPORT9
{
    std::uint32_t X;
    std::uint32_t Y;
    std::uint32_t Width;
    std::uint32_t Height;
    float MinZ;
    float MaxZ;
};

struct D3DSURFACE_DESC
{
    D3DFORMAT Format;
    std::uint32_t Usage;
    D3DPOOL Pool;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    std::uint32_t Width;
    std::uint32_t Height;
};

enum D3DCUBEMAP_FACES : std::uint32_t
{
    // Consecutive from 0: half the number gives the axis and an odd number the negative side, so 3
    // is axis 1 (Y), negative.
    D3DCUBEMAP_FACE_POSITIVE_X = 0,
    D3DCUBEMAP_FACE_NEGATIVE_X = 1,
    D3DCUBEMAP_FACE_POSITIVE_Y = 2,
    D3DCUBEMAP_FACE_NEGATIVE_Y = 3,
    D3DCUBEMAP_FACE_POSITIVE_Z = 4,
    D3DCUBEMAP_FACE_NEGATIVE_Z = 5,
};

enum D3DBACKBUFFER_TYPE : std::uint32_t
{
    D3DBACKBUFFER_TYPE_MONO = 0,
};

enum D3DTEXTUREFILTERTYPE : std::uint32_t
{
    D3DTEXF_NONE = 0,
    D3DTEXF_POINT = 1,
    D3DTEXF_LINEAR = 2,
    D3DTEXF_ANISOTROPIC = 3,
};

constexpr std::uint32_t D3DTADDRESS_WRAP = 1;
constexpr std::uint32_t D3DTADDRESS_MIRROR = 2;
constexpr std::uint32_t D3DTADDRESS_CLAMP = 3;
constexpr std::uint32_t D3DTADDRESS_BORDER = 4;

enum D3DSAMPLERSTATETYPE : std::uint32_t
{
    D3DSAMP_ADDRESSU = 1,
    D3DSAMP_ADDRESSV = 2,
    D3DSAMP_ADDRESSW = 3,
    D3DSAMP_BORDERCOLOR = 4,
    D3DSAMP_MAGFILTER = 5,
    D3DSAMP_MINFILTER = 6,
    D3DSAMP_MIPFILTER = 7,
    // Holds the bits of a float, although the state value is passed as an integer.
    D3DSAMP_MIPMAPLODBIAS = 8,
    D3DSAMP_MAXMIPLEVEL = 9,
    D3DSAMP_MAXANISOTROPY = 10,
    D3DSAMP_SRGBTEXTURE = 11,
};
// Sampler-state types the stand-in device keeps run below this (Direct3D 9's largest is 13).
constexpr std::uint32_t D3D9_SAMPLER_STATE_LIMIT = 14;

// The device has 16 texture stages.
constexpr std::uint32_t D3D9_SAMPLER_STAGE_COUNT = 16;
// And four simultaneous render targets.
constexpr std::uint32_t D3D9_RENDER_TARGET_COUNT = 4;

enum D3DPRIMITIVETYPE : std::uint32_t
{
    D3DPT_POINTLIST = 1,
    D3DPT_LINELIST = 2,
    D3DPT_LINESTRIP = 3,
    // Two triangles take 6 vertices as a list but 4 as a strip or fan.
    D3DPT_TRIANGLELIST = 4,
    D3DPT_TRIANGLESTRIP = 5,
    D3DPT_TRIANGLEFAN = 6,
};
