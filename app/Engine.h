#pragma once

#include "foundation/text/String.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MouseInputPc;
class OrthogonalCamera;
struct WindowClassInfo;
class VantorelUserApplication;

// The one object that runs the program. The constructor starts everything in order: arguments, file
// system and configuration, window and render device, input, random seed, managers, then the
// application's own initialisation. Run is the main loop; Shutdown takes everything down in reverse.
// The engine owns the window class, the window procedures (four window modes), forwards window
// messages to the input devices and hands dropped files to its listeners.
//
//   Engine* engine = new Engine(argumentCount, arguments, application);
//   engine->Run();
//   engine->Shutdown();
//   delete engine;
class Engine
{
public:
    using FileDropListener = std::function<void(const std::vector<String>& paths)>;

    // The frame time of the first frame: 1/60 s.
    static constexpr float FIRST_FRAME_TIME = 1.0f / 60.0f;
    // No frame is simulated with a longer step.
    static constexpr float MAXIMUM_FRAME_TIME = 0.1f;

    Engine(int argumentCount, const char* const* arguments, VantorelUserApplication* application);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine between its construction and its shutdown; null otherwise.
    static Engine* GetCurrent();

    // The main loop; returns when the application wants to quit or the render window was destroyed.
    void Run();
    void Shutdown();

    void SetShowCursor(bool show) { m_showCursor = show; }
    void SetAllowSystemKeys(bool allow) { m_allowSystemKeys = allow; }
    void AddFileDropListener(FileDropListener listener) { m_fileDropListeners.push_back(std::move(listener)); }

    bool IsRunning() const { return m_running; }
    bool IsQuitting() const { return m_quit; }
    bool IsFocused() const { return m_focused; }
    bool IsTabletEnabled() const { return m_tabletEnabled; }
    bool GetShowCursor() const { return m_showCursor; }
    bool GetAllowSystemKeys() const { return m_allowSystemKeys; }
    const DisplaySettings& GetDisplaySettings() const { return m_displaySettings; }
    Window* GetRenderWindow() const { return m_renderWindow; }
    Window* GetMainWindow() const { return m_mainWindow; }
    VantorelUserApplication* GetApplication() const { return m_application; }
    OrthogonalCamera* GetScreenCamera() const { return m_screenCamera; }
    // The steps of the start-up, in the order they ran.
    const std::vector<const char*>& GetStartupSteps() const { return m_startupSteps; }
    // Frames run by the main loop so far.
    std::uint64_t GetFrameCount() const { return m_frameCount; }

    // The memory system's out-of-memory handler: logs the request and lets it fail (answers 0).
    static int OnOutOfMemory(std::size_t size, int* heapId);

    // The window procedures of the four modes, and the handler they share.
    static LRESULT FixedWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    static LRESULT ResizableWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    static LRESULT NotifyingWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    static LRESULT ScrollingHostWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    static LRESULT ChildWindowProc(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleCommonMessage(Window* window, std::uint32_t message, WPARAM wParam, LPARAM lParam);

private:
    void RecordStartupStep(const char* step);
    void StartFileSystem();
    void StartWindowAndDevice();
    void CreateWindows(std::int32_t windowMode);
    void StartInput();
    void SeedRandomGenerator();
    // The managers (EngineManagers.cpp).
    void StartManagers();
    void DeleteTextureManager();

    // One frame of the main loop with the measured frame time; takes the frame start.
    void RunFrame(float dt, std::int64_t& frameStart);
    void UpdateInput(float dt);
    // Puts the cursor back to the middle of the render window and measures the next motion from there.
    void RecentreCursor(MouseInputPc& mouse);
    // Once per view of the camera stack, with the stack's current view index set to it.
    void RenderViews();
    void OnFilesDropped(WPARAM drop);

    void ShutdownManagers();
    void ShutdownInput();
    void ShutdownWindowAndDevice();
    void ShutdownFileSystem();

    bool m_running = false;
    bool m_quit = false;
    bool m_focused = false;
    bool m_tabletEnabled = false;
    DisplaySettings m_displaySettings;
    VantorelUserApplication* m_application;
    OrthogonalCamera* m_screenCamera = nullptr;
    std::vector<FileDropListener> m_fileDropListeners;
    std::unique_ptr<WindowClassInfo> m_windowClass;
    Window* m_renderWindow = nullptr;
    Window* m_mainWindow = nullptr;
    bool m_showCursor = true;
    bool m_allowSystemKeys = true;
    std::vector<const char*> m_startupSteps;
    std::uint64_t m_frameCount = 0;
};
