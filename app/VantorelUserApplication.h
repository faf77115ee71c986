#pragma once

class Engine;
class Window;

// What the engine asks of the program it runs: start-up and exit, the per-frame update and per-view
// rendering, the quit request, the data paths, the engine configuration and the window mode.
class VantorelUserApplication
{
public:
    virtual ~VantorelUserApplication() = default;

    // Called last in the engine's start-up.
    virtual void Init(Engine* engine) = 0;
    // Called first in the engine's shutdown.
    virtual void Exit() = 0;
    virtual void Update(float dt) = 0;
    // Once per view of the camera stack, under the render device's lock.
    virtual void Render() = 0;
    // Before the views of a frame.
    virtual void BeginRender() {}
    virtual bool WantsQuit() = 0;
    virtual const char* GetProjectPath() = 0;
    virtual const char* GetShaderPath() = 0;
    // The whole engine configuration as one XML text; it lives for the rest of the program.
    virtual const char* GetConfigXml() = 0;
    // Adds the application's own path shortcuts during the engine's start-up.
    virtual void AddShortcuts() {}
    virtual void OnWindowResized(Window*) {}
    // 0 fixed size, 1 resizable, 2 resizable with OnWindowResized, 3 scrolling host of a fixed child.
    virtual int GetWindowMode() { return 2; }
};
