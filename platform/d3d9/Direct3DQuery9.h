#pragma once

#include "platform/d3d9/D3D9Resource.h"

#include <cstdint>

enum D3DQUERYTYPE : std::uint32_t
{
    D3DQUERYTYPE_OCCLUSION = 9,
};

// Issue flags.
constexpr std::uint32_t D3DISSUE_END = 1u << 0;
constexpr std::uint32_t D3DISSUE_BEGIN = 1u << 1;
// GetData flag.
constexpr std::uint32_t D3DGETDATA_FLUSH = 1u << 0;
// GetData's answer while the result is not there yet.
constexpr HRESULT S_FALSE = 1;

// An occlusion query of the stand-in device. The device does not rasterise: a draw that succeeds
// between D3DISSUE_BEGIN and D3DISSUE_END counts as covering its whole viewport (clipped to render
// target 0), and the result is the sum of those pixels. The result is ready as soon as the query has
// ended. Queries live in the default pool: a Reset fails while one is held.
class IDirect3DQuery9 : public D3D9Resource
{
public:
    IDirect3DQuery9(IDirect3DDevice9* device, D3DQUERYTYPE type);

    D3DQUERYTYPE GetType() const { return m_type; }
    // D3DISSUE_BEGIN starts counting from 0, D3DISSUE_END stops. D3DERR_INVALIDCALL for other flags.
    HRESULT Issue(std::uint32_t flags);
    // S_FALSE between begin and end; D3D_OK with the pixel count (a 32-bit value, when size allows)
    // otherwise; D3DERR_DEVICELOST while the device is lost; D3DERR_INVALIDCALL for data with a size
    // below 4.
    HRESULT GetData(void* data, std::uint32_t size, std::uint32_t flags);

    // Called by the device for each draw while the query counts.
    void AddPixels(std::uint64_t pixels) { m_pixels += static_cast<std::uint32_t>(pixels); }

private:
    ~IDirect3DQuery9() override;

    enum class State
    {
        Idle,
        Counting,
        Ended,
    };

    D3DQUERYTYPE m_type;
    State m_state = State::Idle;
    std::uint32_t m_pixels = 0;
};
