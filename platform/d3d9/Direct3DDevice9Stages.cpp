#include "platform/d3d9/Direct3DDevice9.h"

namespace
{
constexpr std::uint32_t kStageCount = 16;

bool IsSamplerState(std::uint32_t stage, D3DSAMPLERSTATETYPE type)
{
    return stage < kStageCount && type >= D3DSAMP_ADDRESSU && type <= D3DSAMP_SRGBTEXTURE;
}
} // namespace

HRESULT IDirect3DDevice9::SetSamplerState(std::uint32_t stage, D3DSAMPLERSTATETYPE type, std::uint32_t value)
{
    RecordCall("SetSamplerState", "%u, %u, 0x%08X", stage, static_cast<unsigned>(type), value);
    return IsSamplerState(stage, type) ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetTexture(std::uint32_t stage, IDirect3DBaseTexture9* texture)
{
    RecordCall("SetTexture", "%u, %s", stage, texture != nullptr ? "texture" : "null");
    return stage < kStageCount ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT IDirect3DDevice9::SetIndices(IDirect3DIndexBuffer9* indices)
{
    RecordCall("SetIndices", "%s", indices != nullptr ? "buffer" : "null");
    return D3D_OK;
}
