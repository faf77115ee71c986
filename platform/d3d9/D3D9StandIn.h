#pragma once

#include "platform/common/CallLog.h"
#include "platform/d3d9/D3D9Types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What the machine behind the stand-in Direct3D 9 looks like, set by tests: the adapter's display
// modes, whether the runtime is installed, whether device creation or the back buffer is refused, and the state the
// device reports (lost, lost but resettable, driver error). Also the call log of every object (the
// latest LOG_CAPACITY calls, so that a long run keeps its memory flat) and the number of objects
// alive. Process-wide; Restore puts everything back to a working machine with no display modes and an
// empty, enabled log.
class D3D9StandIn
{
public:
    // The state TestCooperativeLevel reports.
    enum class DeviceState
    {
        Ok,          // D3D_OK
        Lost,        // D3DERR_DEVICELOST: Reset fails too
        NotReset,    // D3DERR_DEVICENOTRESET: a Reset brings the device back (state Ok)
        DriverError, // D3DERR_DRIVERINTERNALERROR
    };

    // Calls the log keeps: many frames' worth, more than any test reads at once.
    static constexpr std::size_t LOG_CAPACITY = 4096;

    static CallLog& GetCallLog() { return s_callLog; }

    static void Restore();

    // The modes of adapter 0, in enumeration order; each is listed for its own format.
    static void SetDisplayModes(const std::vector<D3DDISPLAYMODE>& modes);
    static std::vector<D3DDISPLAYMODE> GetDisplayModes(D3DFORMAT format);

    // False makes Direct3DCreate9 return null (no runtime installed).
    static void SetRuntimeInstalled(bool installed);
    static bool IsRuntimeInstalled();

    // The next count calls of IDirect3D9::CreateDevice fail with D3DERR_NOTAVAILABLE.
    static void RefuseDeviceCreation(std::int32_t count);
    // True (and one refusal used up) when the current CreateDevice call is to fail.
    static bool TakeDeviceRefusal();

    // The next count calls of IDirect3DDevice9::GetBackBuffer fail with D3DERR_INVALIDCALL.
    static void RefuseBackBuffers(std::int32_t count);
    // True (and one refusal used up) when the current GetBackBuffer call is to fail.
    static bool TakeBackBufferRefusal();

    static void SetDeviceState(DeviceState state);
    static DeviceState GetDeviceState();

    // The next Reset returns this result (once) instead of resetting.
    static void FailNextReset(HRESULT result);
    // The scripted failure of the current Reset, D3D_OK when there is none; clears it.
    static HRESULT TakeResetFailure();

    // The next count locks of buffers, surfaces, texture levels and volumes fail with D3DERR_INVALIDCALL.
    static void FailNextLocks(std::int32_t count);
    // True (and one failure used up) when the current lock is to fail.
    static bool TakeLockFailure();

    // Stand-in objects currently alive (interfaces, devices, swap chains, resources).
    static std::int32_t GetLiveObjectCount();
    static void ObjectCreated();
    static void ObjectDestroyed();

private:
    // Constant-initialised: there before the first static initialiser records a call, and after the last
    // static destructor. Every stand-in call asks whether it is on.
    static CallLog s_callLog;
};
