/*
 * Declares the result codes, formats, flags and parameter structs shared by the Direct3D object,
 * its device and their callers. The values are part of a contract: result codes are compared
 * directly, render-state numbers index the device's state array, and flags are tested bit by bit.
 * A caller fills a D3DPRESENT_PARAMETERS for device creation or a reset, and the device keeps its
 * own copy of it.
 */
#pragma once

#include <cstdint>

class Window;

// The types, formats, states and result codes of the Direct3D 9 interface that the engine uses, with
// the numbers the engine's data and code rely on. Only what the engine calls is declared; the stand-in
// devices behind them are in this folder.

using HRESULT = std::int32_t;
using D3DCOLOR = std::uint32_t; // 0xAARRGGBB

// Success is zero. The error codes have the top bit set and so are negative as a signed HRESULT:
// 0x8876086C becomes -2005530516.
constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = static_cast<HRESULT>(0x88760827u);
// A lost device refuses Reset, so callers wait until the state becomes D3DERR_DEVICENOTRESET, when
// Reset can bring the device back.
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);
constexpr HRESULT D3DERR_NOTAVAILABLE = static_cast<HRESULT>(0x8876086Au);
constexpr HRESULT D3DERR_INVALIDCALL = static_cast<HRESULT>(0x8876086Cu);

constexpr std::uint32_t D3D_SDK_VERSION = 32;
constexpr std::uint32_t D3DADAPTER_DEFAULT = 0;

enum D3DFORMAT : std::uint32_t
{
    D3DFMT_UNKNOWN = 0,
    D3DFMT_R8G8B8 = 20,
    // Channel names run from the high bits to the low ones, so this format lies in little-endian
    // memory as blue, green, red, alpha.
    D3DFMT_A8R8G8B8 = 21,
    D3DFMT_X8R8G8B8 = 22,
    D3DFMT_R5G6B5 = 23,
    D3DFMT_X1R5G5B5 = 24,
    D3DFMT_A1R5G5B5 = 25,
    D3DFMT_A4R4G4B4 = 26,
    D3DFMT_A8 = 28,
    D3DFMT_L8 = 50,
    D3DFMT_A8L8 = 51,
    D3DFMT_D24S8 = 75,
    D3DFMT_D16 = 80,
    // The two index formats, of 2 and 4 bytes an index, are the ones CreateIndexBuffer accepts.
    D3DFMT_INDEX16 = 101,
    D3DFMT_INDEX32 = 102,
    D3DFMT_R16F = 111,
    D3DFMT_A16B16G16R16F = 113,
    D3DFMT_R32F = 114,
    D3DFMT_A32B32G32R32F = 116,
    // Block-compressed formats carry their four-character codes.
    D3DFMT_DXT1 = 0x31545844,
    // Read from the low byte up, 0x44 0x58 0x54 0x33 spells D, X, T, 3.
    D3DFMT_DXT3 = 0x33545844,
    D3DFMT_DXT5 = 0x35545844,
};

// One element of a vertex declaration; a declaration ends with D3DDECL_END.
struct D3DVERTEXELEMENT9
{
    std::uint16_t Stream;
    // Byte offset of the element from the start of its vertex within the stream.
    std::uint16_t Offset;
    std::uint8_t Type;
    std::uint8_t Method;
    std::uint8_t Usage;
    std::uint8_t UsageIndex;
};

constexpr std::uint8_t D3DDECLTYPE_FLOAT1 = 0;
constexpr std::uint8_t D3DDECLTYPE_FLOAT2 = 1;
constexpr std::uint8_t D3DDECLTYPE_FLOAT3 = 2;
constexpr std::uint8_t D3DDECLTYPE_FLOAT4 = 3;
constexpr std::uint8_t D3DDECLTYPE_D3DCOLOR = 4;
constexpr std::uint8_t D3DDECLTYPE_UNUSED = 17;
// CreateVertexDeclaration receives a pointer without a count, so this terminator is what marks the
// end of the array.
constexpr D3DVERTEXELEMENT9 D3DDECL_END{0xFF, 0, D3DDECLTYPE_UNUSED, 0, 0, 0};

// These share one set of bits with D3DUSAGE_RENDERTARGET and D3DUSAGE_DEPTHSTENCIL; write-only and
// dynamic together are 0x208.
constexpr std::uint32_t D3DUSAGE_WRITEONLY = 0x8;
constexpr std::uint32_t D3DUSAGE_DYNAMIC = 0x200;

enum D3DMULTISAMPLE_TYPE : std::uint32_t
{
    // Each value from 2 up equals its number of samples.
    D3DMULTISAMPLE_NONE = 0,
    D3DMULTISAMPLE_2_SAMPLES = 2,
    D3DMULTISAMPLE_4_SAMPLES = 4,
    D3DMULTISAMPLE_8_SAMPLES = 8,
    D3DMULTISAMPLE_16_SAMPLES = 16,
};

enum D3DSWAPEFFECT : std::uint32_t
{
    D3DSWAPEFFECT_DISCARD = 1,
};

enum D3DDEVTYPE : std::uint32_t
{
    D3DDEVTYPE_HAL = 1,
};

// Where a resource lives: the default pool is lost with the device and must be released before a reset.
enum D3DPOOL : std::uint32_t
{
    D3DPOOL_DEFAULT = 0,
    D3DPOOL_MANAGED = 1,
    D3DPOOL_SYSTEMMEM = 2,
};

constexpr std::uint32_t D3DCREATE_MULTITHREADED = 0x04;
constexpr std::uint32_t D3DCREATE_SOFTWARE_VERTEXPROCESSING = 0x20;
constexpr std::uint32_t D3DCREATE_HARDWARE_VERTEXPROCESSING = 0x40;

constexpr std::uint32_t D3DPRESENT_INTERVAL_ONE = 0x00000001u;
constexpr std::uint32_t D3DPRESENT_INTERVAL_IMMEDIATE = 0x80000000u;

// Separate bits, so clearing colour, depth and stencil together passes 7.
constexpr std::uint32_t D3DCLEAR_TARGET = 1;
constexpr std::uint32_t D3DCLEAR_ZBUFFER = 2;
constexpr std::uint32_t D3DCLEAR_STENCIL = 4;

enum D3DRENDERSTATETYPE : std::uint32_t
{
    D3DRS_ZENABLE = 7,
    D3DRS_FILLMODE = 8,
    D3DRS_SHADEMODE = 9,
    D3DRS_ZWRITEENABLE = 14,
    D3DRS_ALPHATESTENABLE = 15,
    D3DRS_SRCBLEND = 19,
    D3DRS_DESTBLEND = 20,
    D3DRS_CULLMODE = 22,
    D3DRS_ZFUNC = 23,
    D3DRS_ALPHAREF = 24,
    D3DRS_ALPHAFUNC = 25,
    D3DRS_DITHERENABLE = 26,
    D3DRS_ALPHABLENDENABLE = 27,
    D3DRS_FOGENABLE = 28,
    D3DRS_FOGCOLOR = 34,
    D3DRS_FOGTABLEMODE = 35,
    // Fog start, end and density are floats passed as their bits: 1.0f is sent as 0x3F800000.
    D3DRS_FOGSTART = 36,
    D3DRS_FOGEND = 37,
    D3DRS_FOGDENSITY = 38,
    D3DRS_RANGEFOGENABLE = 48,
    D3DRS_STENCILENABLE = 52,
    D3DRS_STENCILFAIL = 53,
    D3DRS_STENCILZFAIL = 54,
    D3DRS_STENCILPASS = 55,
    D3DRS_STENCILFUNC = 56,
    D3DRS_STENCILREF = 57,
    D3DRS_STENCILMASK = 58,
    D3DRS_CLIPPING = 136,
    D3DRS_COLORWRITEENABLE = 168,
    D3DRS_BLENDOP = 171,
    D3DRS_SCISSORTESTENABLE = 174,
};
// Render-state numbers the stand-in device keeps run below this (Direct3D 9's largest is 209).
constexpr std::uint32_t D3D9_RENDER_STATE_LIMIT = 256;

// Values of the render states above.
constexpr std::uint32_t D3DCULL_NONE = 1;
constexpr std::uint32_t D3DCULL_CW = 2;
constexpr std::uint32_t D3DCULL_CCW = 3;
// Less one, a comparison is a mask of passing outcomes: 1 for less, 2 for equal, 4 for greater.
// D3DCMP_LESSEQUAL is 4, and 4 - 1 = 3 = less + equal.
constexpr std::uint32_t D3DCMP_NEVER = 1;
constexpr std::uint32_t D3DCMP_LESS = 2;
constexpr std::uint32_t D3DCMP_LESSEQUAL = 4;
constexpr std::uint32_t D3DCMP_GREATER = 5;
constexpr std::uint32_t D3DCMP_GREATEREQUAL = 7;
constexpr std::uint32_t D3DCMP_ALWAYS = 8;
constexpr std::uint32_t D3DBLEND_ZERO = 1;
constexpr std::uint32_t D3DBLEND_ONE = 2;
constexpr std::uint32_t D3DBLEND_SRCCOLOR = 3;
// With D3DBLEND_INVSRCALPHA as destination and D3DBLENDOP_ADD this gives ordinary transparency:
// alpha 0.25 mixes a quarter of the source with three quarters of the target.
constexpr std::uint32_t D3DBLEND_SRCALPHA = 5;
constexpr std::uint32_t D3DBLEND_INVSRCALPHA = 6;
constexpr std::uint32_t D3DBLENDOP_ADD = 1;
constexpr std::uint32_t D3DFOG_NONE = 0;
constexpr std::uint32_t D3DFILL_SOLID = 3;
constexpr std::uint32_t D3DSHADE_GOURAUD = 2;
constexpr std::uint32_t D3DSTENCILOP_KEEP = 1;

struct D3DRECT
{
    std::int32_t x1;
    std::int32_t y1;
    // x2 and y2 lie one past the last pixel, so the width is x2 - x1.
    std::int32_t x2;
    std::int32_t y2;
};

struct D3DDISPLAYMODE
{
    std::uint32_t Width;
    std::uint32_t Height;
    std::uint32_t RefreshRate;
    D3DFORMAT Format;
};

// The window handle is the stand-in window.
struct D3DPRESENT_PARAMETERS
{
    std::uint32_t BackBufferWidth;
    std::uint32_t BackBufferHeight;
    D3DFORMAT BackBufferFormat;
    std::uint32_t BackBufferCount;
    D3DMULTISAMPLE_TYPE MultiSampleType;
    std::uint32_t MultiSampleQuality;
    D3DSWAPEFFECT SwapEffect;
    Window* hDeviceWindow;
    // An integer used as a flag: non-zero means windowed.
    std::int32_t Windowed;
    std::int32_t EnableAutoDepthStencil;
    // Matters only when EnableAutoDepthStencil is non-zero.
    D3DFORMAT AutoDepthStencilFormat;
    std::uint32_t Flags;
    std::uint32_t FullScreen_RefreshRateInHz;
    std::uint32_t PresentationInterval;
};
