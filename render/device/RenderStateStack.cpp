/*
 * Keeps the wanted value of each render-state slot in a table and the values they replace on a
 * stack, and brings the device up to date only on request. A push saves the slot's old value and
 * sets the new one, a pop puts the saved value back, and both merely mark the slot as changed.
 * Flush then compares the table with what the device last got and sends the differences. Pushes
 * and pops must pair in last-in, first-out order, and a refused push still counts as half of a
 * pair. All of this state is shared by the whole process.
 */
#include "render/device/RenderStateStack.h"

#include "foundation/diagnostics/Log.h"
#include "platform/d3d9/Direct3DDevice9.h"
#include "render/device/RenderDevice.h"

#include <bit>

namespace
{
constexpr std::int32_t kNotAssigned = -1;
// Stands for a device value that is not known: a wanted value other than this one differs from it,
// so Flush sends the slot.
constexpr std::uint32_t kUnknown = 0xFFFFFFFFu;
constexpr std::int32_t kNoSlot = -1;

// One slot's state: value is what the next draw should use, applied is what the device was last
// sent. They may differ between a change and the next flush.
struct TableEntry
{
    std::int32_t state = kNotAssigned;
    std::uint32_t applied = kUnknown;
    std::uint32_t value = 0;
};

// What Pop needs to undo one push. Here state is the render state of the push itself, not the one
// the slot held before.
struct StackEntry
{
    std::int32_t slot = kNoSlot;
    std::int32_t state = kNotAssigned;
    std::uint32_t previous = 0;
};

// The base value of every slot, in the order the device pushes them.
constexpr RenderStateSetting kBaseStates[RenderStateStack::SLOT_COUNT] = {
    {RENDER_STATE_SLOT_CULLMODE, D3DRS_CULLMODE, D3DCULL_CCW},
    {RENDER_STATE_SLOT_COLORWRITEENABLE, D3DRS_COLORWRITEENABLE, 15},
    {RENDER_STATE_SLOT_ZENABLE, D3DRS_ZENABLE, 1},
    {RENDER_STATE_SLOT_ZWRITEENABLE, D3DRS_ZWRITEENABLE, 1},
    {RENDER_STATE_SLOT_ZFUNC, D3DRS_ZFUNC, D3DCMP_LESSEQUAL},
    {RENDER_STATE_SLOT_ALPHATESTENABLE, D3DRS_ALPHATESTENABLE, 0},
    {RENDER_STATE_SLOT_ALPHAFUNC, D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
    {RENDER_STATE_SLOT_ALPHAREF, D3DRS_ALPHAREF, 128},
    {RENDER_STATE_SLOT_ALPHABLENDENABLE, D3DRS_ALPHABLENDENABLE, 0},
    {RENDER_STATE_SLOT_SRCBLEND, D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
    {RENDER_STATE_SLOT_DESTBLEND, D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
    {RENDER_STATE_SLOT_FOGENABLE, D3DRS_FOGENABLE, 0},
    {RENDER_STATE_SLOT_FOGTABLEMODE, D3DRS_FOGTABLEMODE, D3DFOG_NONE},
    {RENDER_STATE_SLOT_FOGCOLOR, D3DRS_FOGCOLOR, 0},
    {RENDER_STATE_SLOT_FOGSTART, D3DRS_FOGSTART, std::bit_cast<std::uint32_t>(0.0f)},
    {RENDER_STATE_SLOT_FOGEND, D3DRS_FOGEND, std::bit_cast<std::uint32_t>(0.0f)},
    {RENDER_STATE_SLOT_FILLMODE, D3DRS_FILLMODE, D3DFILL_SOLID},
    {RENDER_STATE_SLOT_SCISSORTESTENABLE, D3DRS_SCISSORTESTENABLE, 0},
    {RENDER_STATE_SLOT_SHADEMODE, D3DRS_SHADEMODE, D3DSHADE_GOURAUD},
    {RENDER_STATE_SLOT_DITHERENABLE, D3DRS_DITHERENABLE, 0},
    {RENDER_STATE_SLOT_CLIPPING, D3DRS_CLIPPING, 1},
    {RENDER_STATE_SLOT_FOGDENSITY, D3DRS_FOGDENSITY, std::bit_cast<std::uint32_t>(0.0f)},
    {RENDER_STATE_SLOT_RANGEFOGENABLE, D3DRS_RANGEFOGENABLE, 0},
    {RENDER_STATE_SLOT_BLENDOP, D3DRS_BLENDOP, D3DBLENDOP_ADD},
    {RENDER_STATE_SLOT_STENCILENABLE, D3DRS_STENCILENABLE, 0},
    {RENDER_STATE_SLOT_STENCILPASS, D3DRS_STENCILPASS, D3DSTENCILOP_KEEP},
    {RENDER_STATE_SLOT_STENCILFUNC, D3DRS_STENCILFUNC, D3DCMP_NEVER},
    {RENDER_STATE_SLOT_STENCILFAIL, D3DRS_STENCILFAIL, D3DSTENCILOP_KEEP},
    {RENDER_STATE_SLOT_STENCILZFAIL, D3DRS_STENCILZFAIL, D3DSTENCILOP_KEEP},
    {RENDER_STATE_SLOT_STENCILMASK, D3DRS_STENCILMASK, 255},
    {RENDER_STATE_SLOT_STENCILREF, D3DRS_STENCILREF, 0},
};

TableEntry g_table[RenderStateStack::SLOT_COUNT];
StackEntry g_stack[RenderStateStack::STACK_CAPACITY];
std::int32_t g_top = -1;
// Pushes refused because the stack was full; their pops are absorbed.
std::int32_t g_refusedPushes = 0;
// The highest slot changed since the last flush.
std::int32_t g_dirtyMark = kNoSlot;

// One high-water mark stands in for a flag per slot: after changes to slots 2 and 8 it is 8, and
// Flush looks at slots 0 to 8, passing over the unchanged ones by comparing values.
void MarkDirty(std::int32_t slot)
{
    if (slot > g_dirtyMark)
        g_dirtyMark = slot;
}

// The count goes up even when Push refuses, because a refused push absorbs a pop. Left uncounted,
// it would use up one of Restore's pops and leave an accepted entry on the stack.
void PushCounted(RenderStateList& list, std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value)
{
    RenderStateStack::Push(slot, state, value);
    ++list.count;
}
} // namespace

void RenderStateList::Clear()
{
    count = 0;
}

void RenderStateList::Restore()
{
    for (; count > 0; --count)
        RenderStateStack::Pop();
}

void RenderStateStack::Push(std::int32_t slot, D3DRENDERSTATETYPE state, std::uint32_t value)
{
    // The table holds only the assigned slots: a slot from outside them (a group's settings come from
    // callers) would write past it.
    if (slot < 0 || slot >= SLOT_COUNT)
    {
        // Counted so that the matching pop is absorbed. Pushing A, then a bad slot, then B leaves
        // only A on the stack and a count of 2; the first two pops bring the count to 0 and the
        // third undoes A.
        ++g_refusedPushes;
        Log("RenderStateStack::Push: slot %d is outside the table, render state %d not set\n", slot, static_cast<int>(state));
        return;
    }
    // Above a refused push every push is refused too, until that one's pop: the pops then take the pushes
    // back in their order, and none of them restores a state it did not push.
    if (g_top + 1 >= STACK_CAPACITY || g_refusedPushes > 0)
    {
        // The last push that fits fills index 2047; the next one finds g_top + 1 at 2048 and is
        // refused.
        ++g_refusedPushes;
        if (g_top + 1 >= STACK_CAPACITY)
            Log("RenderStateStack::Push: the stack is full (%d entries), render state %d not set\n", STACK_CAPACITY,
                static_cast<int>(state));
        else
            Log("RenderStateStack::Push: a push below it was refused, render state %d not set\n",
                static_cast<int>(state));
        return;
    }
    TableEntry& entry = g_table[slot];
    // The old value has to be saved before the lines below overwrite it.
    g_stack[++g_top] = StackEntry{slot, static_cast<std::int32_t>(state), entry.value};
    entry.state = static_cast<std::int32_t>(state);
    entry.value = value;
    MarkDirty(slot);
}

// While a refusal is pending no push is accepted, so refused pushes are newer than the entries on
// the stack and their pops come first.
void RenderStateStack::Pop()
{
    if (g_refusedPushes > 0)
    {
        --g_refusedPushes;
        return;
    }
    // An unpaired pop would read the entry before the stack and restore a slot from whatever lies there.
    if (g_top < 0)
    {
        Log("RenderStateStack::Pop: the stack is empty\n");
        return;
    }
    // The entry stays in the array after g_top moves down, so the reference holds until a later
    // push overwrites it.
    const StackEntry& saved = g_stack[g_top--];
    TableEntry& entry = g_table[saved.slot];
    entry.state = saved.state;
    entry.value = saved.previous;
    // Undoing is a change too: if a flush has sent the pushed value, the next one must send the
    // old value back.
    MarkDirty(saved.slot);
}

std::int32_t RenderStateStack::GetDepth()
{
    return g_top + 1;
}

std::int32_t RenderStateStack::GetTopSlot()
{
    return g_top >= 0 ? g_stack[g_top].slot : kNoSlot;
}

// Gives the wanted value, which the device may not have received yet, and 0 for a slot never
// pushed. The slot must be 0 to 30, since it indexes the table directly.
std::uint32_t RenderStateStack::GetValue(std::int32_t slot)
{
    return g_table[slot].value;
}

// A push and its pop between two flushes cancel out: with 1 applied, pushing 0 and popping leaves
// 1 wanted again, and no device call is made.
void RenderStateStack::Flush()
{
    const RenderDevice* renderDevice = RenderDevice::GetInstance();
    IDirect3DDevice9* device = renderDevice != nullptr ? renderDevice->GetDevice() : nullptr;
    // Without a device there is nothing to send the states to, and calling through the null device would
    // crash. The changed slots have then reached no device, so the dirty mark stays: a later flush with a
    // device still looks at them.
    if (device == nullptr)
        return;
    for (std::int32_t slot = 0; slot <= g_dirtyMark && slot < SLOT_COUNT; ++slot)
    {
        TableEntry& entry = g_table[slot];
        // A slot never pushed has value 0 and an unknown applied value, which differ, so the
        // second test is what keeps -1 from being sent as a render state.
        if (entry.value != entry.applied && entry.state != kNotAssigned)
        {
            device->SetRenderState(static_cast<D3DRENDERSTATETYPE>(entry.state), entry.value);
            entry.applied = entry.value;
        }
    }
    g_dirtyMark = kNoSlot;
}

void RenderStateStack::InvalidateAppliedValues()
{
    for (TableEntry& entry : g_table)
        entry.applied = kUnknown;
    // Slots unchanged since the last flush must be sent again as well, so the mark goes to the
    // last slot, 30. Left at -1, it would make Flush look at none.
    g_dirtyMark = SLOT_COUNT - 1;
}

// Adds 31 to the list's count, as kBaseStates names each slot once. The array need not follow the
// slot numbers, because each entry carries its own.
void RenderStateStack::PushBaseStates(RenderStateList& list)
{
    for (const RenderStateSetting& setting : kBaseStates)
        PushCounted(list, setting.slot, setting.state, setting.value);
}

void RenderStateStack::PushCullMode(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_CULLMODE, D3DRS_CULLMODE, value);
}

// The value is a bit mask of the channels written: red 1, green 2, blue 4, alpha 8. So 7 leaves
// the target's alpha as it is.
void RenderStateStack::PushColorWriteEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_COLORWRITEENABLE, D3DRS_COLORWRITEENABLE, value);
}

void RenderStateStack::PushZEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_ZENABLE, D3DRS_ZENABLE, value);
}

void RenderStateStack::PushZWriteEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_ZWRITEENABLE, D3DRS_ZWRITEENABLE, value);
}

void RenderStateStack::PushZFunc(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_ZFUNC, D3DRS_ZFUNC, value);
}

void RenderStateStack::PushAlphaTestEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_ALPHATESTENABLE, D3DRS_ALPHATESTENABLE, value);
}

void RenderStateStack::PushAlphaFunc(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_ALPHAFUNC, D3DRS_ALPHAFUNC, value);
}

void RenderStateStack::PushAlphaRef(RenderStateList& list, std::uint8_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_ALPHAREF, D3DRS_ALPHAREF, value);
}

void RenderStateStack::PushAlphaBlendEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_ALPHABLENDENABLE, D3DRS_ALPHABLENDENABLE, value);
}

void RenderStateStack::PushSrcBlend(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_SRCBLEND, D3DRS_SRCBLEND, value);
}

void RenderStateStack::PushDestBlend(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_DESTBLEND, D3DRS_DESTBLEND, value);
}

void RenderStateStack::PushFogEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_FOGENABLE, D3DRS_FOGENABLE, value);
}

void RenderStateStack::PushFogTableMode(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_FOGTABLEMODE, D3DRS_FOGTABLEMODE, value);
}

void RenderStateStack::PushFogColor(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_FOGCOLOR, D3DRS_FOGCOLOR, value);
}

// Direct3D 9 takes render-state values as 32-bit integers, so a float travels as its bit pattern:
// 1.0f goes as 0x3F800000. A numeric conversion would send 1, which the device would read as a
// float close to 0.
void RenderStateStack::PushFogStart(RenderStateList& list, float value)
{
    PushCounted(list, RENDER_STATE_SLOT_FOGSTART, D3DRS_FOGSTART, std::bit_cast<std::uint32_t>(value));
}

void RenderStateStack::PushFogEnd(RenderStateList& list, float value)
{
    PushCounted(list, RENDER_STATE_SLOT_FOGEND, D3DRS_FOGEND, std::bit_cast<std::uint32_t>(value));
}

void RenderStateStack::PushFillMode(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_FILLMODE, D3DRS_FILLMODE, value);
}

void RenderStateStack::PushShadeMode(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_SHADEMODE, D3DRS_SHADEMODE, value);
}

void RenderStateStack::PushDitherEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_DITHERENABLE, D3DRS_DITHERENABLE, value);
}

void RenderStateStack::PushClipping(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_CLIPPING, D3DRS_CLIPPING, value);
}

void RenderStateStack::PushFogDensity(RenderStateList& list, float value)
{
    PushCounted(list, RENDER_STATE_SLOT_FOGDENSITY, D3DRS_FOGDENSITY, std::bit_cast<std::uint32_t>(value));
}

void RenderStateStack::PushRangeFogEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_RANGEFOGENABLE, D3DRS_RANGEFOGENABLE, value);
}

void RenderStateStack::PushScissorTestEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_SCISSORTESTENABLE, D3DRS_SCISSORTESTENABLE, value);
}

void RenderStateStack::PushBlendOp(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_BLENDOP, D3DRS_BLENDOP, value);
}

void RenderStateStack::PushStencilEnable(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_STENCILENABLE, D3DRS_STENCILENABLE, value);
}

void RenderStateStack::PushStencilFail(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_STENCILFAIL, D3DRS_STENCILFAIL, value);
}

void RenderStateStack::PushStencilZFail(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_STENCILZFAIL, D3DRS_STENCILZFAIL, value);
}

void RenderStateStack::PushStencilPass(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_STENCILPASS, D3DRS_STENCILPASS, value);
}

void RenderStateStack::PushStencilFunc(RenderStateList& list, std::uint32_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_STENCILFUNC, D3DRS_STENCILFUNC, value);
}

void RenderStateStack::PushStencilRef(RenderStateList& list, std::uint8_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_STENCILREF, D3DRS_STENCILREF, value);
}

// This mask applies to the reference and the stored stencil value in the comparison. The mask for
// stencil writes is a separate Direct3D state with no slot here.
void RenderStateStack::PushStencilMask(RenderStateList& list, std::uint8_t value)
{
    PushCounted(list, RENDER_STATE_SLOT_STENCILMASK, D3DRS_STENCILMASK, value);
}
