/*
 * Collects the calling thread's return addresses: the unwinder calls OnFrame for each frame, and a
 * WalkState local to WalkStack carries the buffer and count between calls.
 */
#include "platform/crash/StackWalk.h"

#include <unwind.h>

namespace
{
struct WalkState
{
    std::uintptr_t* addresses;
    std::uint32_t capacity;
    std::uint32_t count;
    bool ownFrame; // the first frame the unwinder reports is WalkStack itself
};

_Unwind_Reason_Code OnFrame(_Unwind_Context* context, void* argument)
{
    auto& state = *static_cast<WalkState*>(argument);
    if (state.ownFrame)
    {
        state.ownFrame = false;
        return _URC_NO_REASON;
    }
    if (state.count >= state.capacity)
        return _URC_END_OF_STACK;
    const std::uintptr_t address = _Unwind_GetIP(context);
    if (address == 0)
        return _URC_END_OF_STACK;
    state.addresses[state.count++] = address;
    return _URC_NO_REASON;
}
} // namespace

// Must not be inlined: OnFrame drops the first frame as WalkStack's own, so the caller's frame
// would be lost instead.
__attribute__((noinline)) std::uint32_t WalkStack(std::uintptr_t* addresses, std::uint32_t capacity)
{
    WalkState state{addresses, capacity, 0, true};
    _Unwind_Backtrace(OnFrame, &state);
    return state.count;
}
