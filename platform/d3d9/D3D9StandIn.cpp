/*
 * Keeps the scripted behaviour of the pretend machine in one mutex-guarded structure, with the
 * live-object and lock-failure counts as separate atomics. Setters store what is to happen, and
 * the matching Take functions test a scripted failure and use it up in one step, so concurrent
 * callers cannot share one. Restore resets the script and the log between uses.
 */
#include "platform/d3d9/D3D9StandIn.h"

#include <atomic>
#include <mutex>

namespace
{
struct Machine
{
    std::mutex lock;
    std::vector<D3DDISPLAYMODE> modes;
    bool runtimeInstalled = true;
    std::int32_t refusals = 0;
    std::int32_t backBufferRefusals = 0;
    D3D9StandIn::DeviceState deviceState = D3D9StandIn::DeviceState::Ok;
    HRESULT resetFailure = D3D_OK;
};

// Constructed on first call, so the machine is ready even when a static initialiser in another
// file asks for it.
Machine& GetMachine()
{
    static Machine machine;
    return machine;
}

std::atomic<std::int32_t> g_liveObjects{0};
// Apart from the machine's lock: every buffer lock asks for it, also from worker threads.
std::atomic<std::int32_t> g_lockFailures{0};
} // namespace

// With constinit the build fails if this ever needs initialising at run time.
constinit CallLog D3D9StandIn::s_callLog{LOG_CAPACITY};

// The live-object count is left alone: objects still alive lower it when they are destroyed, so
// zeroing it here would later drive it negative.
void D3D9StandIn::Restore()
{
    Machine& machine = GetMachine();
    {
        // Held for this block only, so the log is cleared and enabled without the machine's lock.
        std::lock_guard<std::mutex> guard(machine.lock);
        machine.modes.clear();
        machine.runtimeInstalled = true;
        machine.refusals = 0;
        machine.backBufferRefusals = 0;
        machine.deviceState = DeviceState::Ok;
        machine.resetFailure = D3D_OK;
    }
    g_lockFailures.store(0);
    GetCallLog().Clear();
    GetCallLog().SetEnabled(true);
}

void D3D9StandIn::SetDisplayModes(const std::vector<D3DDISPLAYMODE>& modes)
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    GetMachine().modes = modes;
}

std::vector<D3DDISPLAYMODE> D3D9StandIn::GetDisplayModes(D3DFORMAT format)
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    std::vector<D3DDISPLAYMODE> matching;
    for (const D3DDISPLAYMODE& mode : GetMachine().modes)
        if (mode.Format == format)
            matching.push_back(mode);
    return matching;
}

void D3D9StandIn::SetRuntimeInstalled(bool installed)
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    GetMachine().runtimeInstalled = installed;
}

bool D3D9StandIn::IsRuntimeInstalled()
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    return GetMachine().runtimeInstalled;
}

void D3D9StandIn::RefuseDeviceCreation(std::int32_t count)
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    // Replaces what is left of an earlier count and does not add to it.
    GetMachine().refusals = count;
}

bool D3D9StandIn::TakeDeviceRefusal()
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    // After RefuseDeviceCreation(2) two calls return true, taking the count to 1 and then 0, and
    // the third returns false. A negative count refuses nothing.
    if (GetMachine().refusals <= 0)
        return false;
    --GetMachine().refusals;
    return true;
}

void D3D9StandIn::RefuseBackBuffers(std::int32_t count)
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    GetMachine().backBufferRefusals = count;
}

bool D3D9StandIn::TakeBackBufferRefusal()
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    if (GetMachine().backBufferRefusals <= 0)
        return false;
    --GetMachine().backBufferRefusals;
    return true;
}

void D3D9StandIn::SetDeviceState(DeviceState state)
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    GetMachine().deviceState = state;
}

D3D9StandIn::DeviceState D3D9StandIn::GetDeviceState()
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    return GetMachine().deviceState;
}

void D3D9StandIn::FailNextReset(HRESULT result)
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    GetMachine().resetFailure = result;
}

HRESULT D3D9StandIn::TakeResetFailure()
{
    std::lock_guard<std::mutex> guard(GetMachine().lock);
    const HRESULT result = GetMachine().resetFailure;
    // Cleared as it is read, so one scripted result fails one Reset. Setting D3D_OK beforehand
    // cancels it.
    GetMachine().resetFailure = D3D_OK;
    return result;
}

std::int32_t D3D9StandIn::GetLiveObjectCount()
{
    return g_liveObjects.load();
}

void D3D9StandIn::ObjectCreated()
{
    ++g_liveObjects;
}

void D3D9StandIn::ObjectDestroyed()
{
    --g_liveObjects;
}

void D3D9StandIn::FailNextLocks(std::int32_t count)
{
    g_lockFailures.store(count);
}

bool D3D9StandIn::TakeLockFailure()
{
    std::int32_t failures = g_lockFailures.load();
    while (failures > 0)
    {
        // On failure the exchange reloads the current count into failures, so the loop tests it
        // afresh. A plain load and decrement could let two threads both take the last failure.
        if (g_lockFailures.compare_exchange_weak(failures, failures - 1))
            return true;
    }
    return false;
}
