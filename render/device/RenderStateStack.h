#pragma once

#include "platform/d3d9/D3D9Types.h"

#include <cstdint>

// The table slots of the render states the engine changes.
enum RenderStateSlot : std::int32_t
{
    RENDER_STATE_SLOT_CULLMODE = 0,
    RENDER_STATE_SLOT_COLORWRITEENABLE = 1,
    RENDER_STATE_SLOT_ZENABLE = 2,
    RENDER_STATE_SLOT_ZWRITEENABLE = 3,
    RENDER_STATE_SLOT_ZFUNC = 4,
    RENDER_STATE_SLOT_ALPHATESTENABLE = 5,
    RENDER_STATE_SLOT_ALPHAFUNC = 6,
    RENDER_STATE_SLOT_ALPHAREF = 7,
    RENDER_STATE_SLOT_ALPHABLENDENABLE = 8,
    RENDER_STATE_SLOT_SRCBLEND = 9,
    RENDER_STATE_SLOT_DESTBLEND = 10,
    RENDER_STATE_SLOT_FOGENABLE = 11,
    RENDER_STATE_SLOT_FOGTABLEMODE = 12,
    RENDER_STATE_SLOT_FOGCOLOR = 13,
    RENDER_STATE_SLOT_FOGSTART = 14,
    RENDER_STATE_SLOT_FOGEND = 15,
    RENDER_STATE_SLOT_FILLMODE = 16,
    RENDER_STATE_SLOT_SHADEMODE = 17,
    RENDER_STATE_SLOT_DITHERENABLE = 18,
    RENDER_STATE_SLOT_CLIPPING = 19,
    RENDER_STATE_SLOT_FOGDENSITY = 20,
    RENDER_STATE_SLOT_RANGEFOGENABLE = 21,
    RENDER_STATE_SLOT_SCISSORTESTENABLE = 22,
    RENDER_STATE_SLOT_BLENDOP = 23,
    RENDER_STATE_SLOT_STENCILENABLE = 24,
    RENDER_STATE_SLOT_STENCILFAIL = 25,
    RENDER_STATE_SLOT_STENCILZFAIL = 26,
    RENDER_STATE_SLOT_STENCILPASS = 27,
    RENDER_STATE_SLOT_STENCILFUNC = 28,
    RENDER_STATE_SLOT_STENCILREF = 29,
    RENDER_STATE_SLOT_STENCILMASK = 30,
};

// One render-state change: the slot, the state it stands for and the value.
struct RenderStateSetting
{
    std::int32_t slot;
    D3DRENDERSTATETYPE state;
    std::uint32_t value;
};

// A record of unscoped pushes: the number made with it, popped together by Restore.
struct RenderStateList
{
    std::int32_t count = 0;

    // Forgets the pushes without popping them.
    void Clear();
    // Pops count entries (the list's pushes must be the top entries) and sets count to 0.
    void Restore();
};

// The process-wide render-state table and the stack of saved values. Render states are never set on
// the device directly: a change pushes the slot's previous value and sets the wanted one, and Flush
// (before each draw) sends the device only the slots whose wanted value differs from the value it last
// got. Used by the rendering thread under the device lock; it has no lock of its own.
//
// The stack and the table are fixed arrays: a push past STACK_CAPACITY, a slot outside the table (groups
// take their slots from callers) or a pop of an empty stack would write or read outside them and corrupt
// the states of every later draw. So such a push is refused and logged, and absorbs the pop that pairs
// with it, keeping the entries below paired; a pop of an empty stack is logged and ignored.
class RenderStateStack
{
public:
    static constexpr std::int32_t SLOT_COUNT = 31;
    static constexpr std::int32_t STACK_CAPACITY = 2048;

    // Saves the slot's value, with the render state pushed, on the stack; then sets both.
    static void Push(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value);
    // Puts the top entry's slot back to its saved value, under the render state of that push.
    static void Pop();
    static std::int32_t GetDepth();
    // The slot of the top entry; -1 when the stack is empty.
    static std::int32_t GetTopSlot();
    // The value the slot should have.
    static std::uint32_t GetValue(std::int32_t slot);

    // Sends the changed slots to the render device's device (SetRenderState) and clears the dirty mark.
    // Without a device it sends nothing and keeps the mark.
    static void Flush();
    // Forgets what the device has (after a reset, or after someone else changed its states): the next
    // flush sends every assigned slot.
    static void InvalidateAppliedValues();

    // Pushes the base value of every slot with the list: the device's starting set.
    static void PushBaseStates(RenderStateList& list);

    // Unscoped pushes, one per slot, each counted in the list.
    static void PushCullMode(RenderStateList& list, std::uint32_t value);
    static void PushColorWriteEnable(RenderStateList& list, std::uint32_t value);
    static void PushZEnable(RenderStateList& list, std::uint32_t value);
    static void PushZWriteEnable(RenderStateList& list, std::uint32_t value);
    static void PushZFunc(RenderStateList& list, std::uint32_t value);
    static void PushAlphaTestEnable(RenderStateList& list, std::uint32_t value);
    static void PushAlphaFunc(RenderStateList& list, std::uint32_t value);
    static void PushAlphaRef(RenderStateList& list, std::uint8_t value);
    static void PushAlphaBlendEnable(RenderStateList& list, std::uint32_t value);
    static void PushSrcBlend(RenderStateList& list, std::uint32_t value);
    static void PushDestBlend(RenderStateList& list, std::uint32_t value);
    static void PushFogEnable(RenderStateList& list, std::uint32_t value);
    static void PushFogTableMode(RenderStateList& list, std::uint32_t value);
    static void PushFogColor(RenderStateList& list, std::uint32_t value);
    static void PushFogStart(RenderStateList& list, float value);
    static void PushFogEnd(RenderStateList& list, float value);
    static void PushFillMode(RenderStateList& list, std::uint32_t value);
    static void PushShadeMode(RenderStateList& list, std::uint32_t value);
    static void PushDitherEnable(RenderStateList& list, std::uint32_t value);
    static void PushClipping(RenderStateList& list, std::uint32_t value);
    static void PushFogDensity(RenderStateList& list, float value);
    static void PushRangeFogEnable(RenderStateList& list, std::uint32_t value);
    static void PushScissorTestEnable(RenderStateList& list, std::uint32_t value);
    static void PushBlendOp(RenderStateList& list, std::uint32_t value);
    static void PushStencilEnable(RenderStateList& list, std::uint32_t value);
    static void PushStencilFail(RenderStateList& list, std::uint32_t value);
    static void PushStencilZFail(RenderStateList& list, std::uint32_t value);
    static void PushStencilPass(RenderStateList& list, std::uint32_t value);
    static void PushStencilFunc(RenderStateList& list, std::uint32_t value);
    static void PushStencilRef(RenderStateList& list, std::uint8_t value);
    static void PushStencilMask(RenderStateList& list, std::uint8_t value);
};
