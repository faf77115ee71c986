/*
 * Runs the program's main loop: a pass either empties the window message queue or runs one frame.
 * A frame first updates the clock, camera, input, application and cursor, then takes the Flash and
 * device locks, presents the previous picture and draws the next one view by view. The time
 * measured around one frame becomes the step of the following one. The window procedures end the
 * loop by setting m_quit while messages are dispatched.
 */
#include "app/Engine.h"

#include "app/VantorelUserApplication.h"
#include "app/services/FlashServices.h"
#include "foundation/core/ServiceSlot.h"
#include "input/InputController.h"
#include "input/cursor/MouseCursor.h"
#include "input/devices/GamepadInputPc.h"
#include "input/devices/KeyboardInput.h"
#include "input/devices/KeyboardInputDx.h"
#include "input/devices/KeyboardInputPc.h"
#include "input/devices/MouseInput.h"
#include "input/devices/MouseInputPc.h"
#include "input/devices/TabletInputPc.h"
#include "platform/windows/Clock.h"
#include "platform/windows/Cursor.h"
#include "platform/windows/ScrollBarApi.h"
#include "platform/windows/WindowClass.h"
#include "render/cameras/CameraStack.h"
#include "render/cameras/OrthogonalCamera.h"
#include "render/device/RenderBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/shaders/TimeInfo.h"

namespace
{
constexpr std::uint32_t kClearAll = 7;

// Ticks count from an arbitrary origin, so only the difference of two readings, divided by the
// counter's frequency, means a time.
std::int64_t ReadCounter()
{
    std::int64_t counter = 0;
    QueryPerformanceCounter(&counter);
    return counter;
}
} // namespace

void Engine::Run()
{
    float dt = FIRST_FRAME_TIME;
    std::int64_t frequency = 1;
    QueryPerformanceFrequency(&frequency);
    std::int64_t frameStart = ReadCounter();

    // The first frame presents before it draws its views, so the back buffer needs defined content
    // by then. The inner scope destroys the RenderBuffer while the device is still locked.
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    {
        RenderBuffer backBuffer(*device.GetContext());
        device.Clear(kClearAll, device.GetClearColour(), 1.0f, 0);
    }
    device.Unlock();

    m_running = true;
    while (!m_quit)
    {
        // Leaving here keeps m_quit false, so IsQuitting stays false when the application itself
        // asked to end.
        if (m_application->WantsQuit())
            break;
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
        {
            // A pass that handles messages draws nothing and does not count as frame time.
            while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
        else
        {
            RunFrame(dt, frameStart);
            // The ticks are subtracted as integers first, since a float's 24-bit mantissa would
            // lose small steps of a large counter. With 10,000,000 ticks a second, 160,000 ticks
            // give 0.016 s. A message pass leaves dt as it was for the next frame.
            dt = static_cast<float>(ReadCounter() - frameStart) / static_cast<float>(frequency);
        }
    }
    m_running = false;
}

void Engine::RunFrame(float dt, std::int64_t& frameStart)
{
    const float rawDt = dt;
    // A frame that took 0.25 s is simulated as 0.1 s, while TimeInfo also receives the raw 0.25.
    if (MAXIMUM_FRAME_TIME - dt < 0.0f)
        dt = MAXIMUM_FRAME_TIME;
    TimeInfo::GetInstance()->Update(dt, rawDt);
    frameStart = ReadCounter();
    ++m_frameCount;

    m_screenCamera->Update(dt);
    UpdateInput(dt);
    m_application->Update(dt);
    MouseCursor::GetInstance()->Update(dt);

    // The HUD pass draws the movies under the Flash lock, which comes before the device's lock.
    FlashServices& flash = ServiceSlot<FlashServices>::Get();
    flash.LockPlayer();
    RenderDevice& device = *RenderDevice::GetInstance();
    device.Lock();
    // While the device is not ready, nothing is presented or drawn, but input and the application
    // have already been updated and the frame counted.
    if (device.CheckCooperativeLevel() == RenderDevice::DeviceOk)
    {
        m_application->BeginRender();
        // Shows the frame rendered in the previous pass.
        device.GetContext()->Present();
        RenderViews();
    }
    device.Unlock();
    flash.UnlockPlayer();
}

// The index stays at the last view afterwards; with no views, nothing is drawn.
void Engine::RenderViews()
{
    CameraStack& cameras = *CameraStack::GetInstance();
    for (std::uint32_t view = 0; view < cameras.GetViewCount(); ++view)
    {
        cameras.SetCurrentViewIndex(view);
        m_application->Render();
    }
}

void Engine::UpdateInput(float dt)
{
    TabletInputPc::GetInstance()->Update();
    GamepadInputPc::GetInstance()->Update();
    MouseInputPc& mouse = *MouseInputPc::GetInstance();
    mouse.BeginFrame(m_renderWindow);
    if (mouse.IsRecentering())
    {
        POINT cursor{0, 0};
        GetCursorPos(&cursor);
        mouse.SetAbsolutePosition(m_renderWindow, cursor.x, cursor.y, -1);
    }
    mouse.Update();
    KeyboardInputDx::GetInstance()->Update();
    KeyboardInputPc::GetInstance()->Update();
    KeyboardInput::GetInstance()->Update(dt);
    MouseInput::GetInstance()->Update();
    // Recentring waits until the mouse updates have used this frame's position; done earlier, it
    // would replace the player's motion with the centre.
    if (mouse.IsRecentering())
        RecentreCursor(mouse);
    InputController::GetInstance()->Update(dt);
}

void Engine::RecentreCursor(MouseInputPc& mouse)
{
    RECT client{0, 0, 0, 0};
    GetClientRect(m_renderWindow, &client);
    // A 1280x720 client area gives (640, 360), which becomes (740, 410) on screen if the area
    // starts at (100, 50). SetCursorPos needs screen coordinates, and the same point as reference
    // keeps the jump back from counting as motion.
    POINT centre{(client.right - client.left) / 2, (client.bottom - client.top) / 2};
    ClientToScreen(m_renderWindow, &centre);
    SetCursorPos(centre.x, centre.y);
    mouse.SetReferencePosition(centre.x, centre.y);
}
