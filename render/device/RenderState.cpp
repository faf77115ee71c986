/*
 * Ties a pushed render state to the lifetime of an object: the private constructor pushes onto the
 * shared RenderStateStack and the destructor pops. The named constructors only supply the matching
 * slot and Direct3D state. The destructor pops whatever entry is on top, so these objects must end
 * in the reverse order of their pushes, with any unscoped pushes made in between popped first.
 */
#include "render/device/RenderState.h"

RenderState::RenderState(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value)
{
    RenderStateStack::Push(slot, state, value);
}

RenderState::~RenderState()
{
    RenderStateStack::Pop();
}

// Returned as a temporary, so the object is built straight in the caller's variable with no copy,
// and one push meets exactly one pop.
RenderState RenderState::PushCullMode(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_CULLMODE, D3DRS_CULLMODE, value);
}

RenderState RenderState::PushColorWriteEnable(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_COLORWRITEENABLE, D3DRS_COLORWRITEENABLE, value);
}

RenderState RenderState::PushZEnable(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_ZENABLE, D3DRS_ZENABLE, value);
}

RenderState RenderState::PushZWriteEnable(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_ZWRITEENABLE, D3DRS_ZWRITEENABLE, value);
}

RenderState RenderState::PushZFunc(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_ZFUNC, D3DRS_ZFUNC, value);
}

RenderState RenderState::PushAlphaTestEnable(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_ALPHATESTENABLE, D3DRS_ALPHATESTENABLE, value);
}

RenderState RenderState::PushAlphaFunc(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_ALPHAFUNC, D3DRS_ALPHAFUNC, value);
}

RenderState RenderState::PushAlphaRef(std::uint8_t value)
{
    return RenderState(RENDER_STATE_SLOT_ALPHAREF, D3DRS_ALPHAREF, value);
}

RenderState RenderState::PushAlphaBlendEnable(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_ALPHABLENDENABLE, D3DRS_ALPHABLENDENABLE, value);
}

RenderState RenderState::PushSrcBlend(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_SRCBLEND, D3DRS_SRCBLEND, value);
}

RenderState RenderState::PushDestBlend(std::uint32_t value)
{
    return RenderState(RENDER_STATE_SLOT_DESTBLEND, D3DRS_DESTBLEND, value);
}
