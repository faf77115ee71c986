/*
 * Measures a draw interval by registering the query with its device, which then adds pixels to it
 * draw by draw. Issue moves the query between counting and ended, and GetData reads that state to
 * decide whether the sum may be handed out.
 */
#include "platform/d3d9/Direct3DQuery9.h"

#include "platform/d3d9/D3D9StandIn.h"
#include "platform/d3d9/Direct3DDevice9.h"

#include <cstring>

IDirect3DQuery9::IDirect3DQuery9(IDirect3DDevice9* device, D3DQUERYTYPE type)
    : D3D9Resource("IDirect3DQuery9", device, D3DPOOL_DEFAULT, false), m_type(type)
{
}

IDirect3DQuery9::~IDirect3DQuery9()
{
    // A query destroyed in mid-count has to leave the device, which would otherwise go on adding
    // pixels to a dead object.
    if (m_state == State::Counting && GetDevice() != nullptr)
        GetDevice()->EndCounting(this);
}

HRESULT IDirect3DQuery9::Issue(std::uint32_t flags)
{
    RecordCall("Issue", "0x%X", flags);
    IDirect3DDevice9* device = GetDevice();
    if (device == nullptr || (flags != D3DISSUE_BEGIN && flags != D3DISSUE_END))
        return D3DERR_INVALIDCALL;
    if (flags == D3DISSUE_BEGIN)
    {
        // A second begin restarts the sum without registering the query twice.
        if (m_state != State::Counting)
            device->BeginCounting(this);
        m_pixels = 0;
        m_state = State::Counting;
    }
    else
    {
        // An end without a begin ends an empty query.
        if (m_state == State::Counting)
            device->EndCounting(this);
        else
            m_pixels = 0;
        m_state = State::Ended;
    }
    return D3D_OK;
}

HRESULT IDirect3DQuery9::GetData(void* data, std::uint32_t size, std::uint32_t flags)
{
    RecordCall("GetData", "%s, %u, 0x%X", data != nullptr ? "data" : "null", size, flags);
    if (D3D9StandIn::GetDeviceState() != D3D9StandIn::DeviceState::Ok)
        return D3DERR_DEVICELOST;
    // Null data skips the size check, so a caller can poll for completion alone.
    if (data != nullptr && size < sizeof(m_pixels))
        return D3DERR_INVALIDCALL;
    if (m_state == State::Counting)
        return S_FALSE;
    if (data != nullptr)
        std::memcpy(data, &m_pixels, sizeof(m_pixels));
    return D3D_OK;
}
