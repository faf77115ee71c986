#pragma once

// The render-device managers that the engine starts and stops around the device: shader manager, GPU
// program manager, debug drawing, render contexts, the immediate renderer and the material-assembly
// callbacks.
class DeviceManagerServices
{
public:
    virtual ~DeviceManagerServices() = default;

    virtual void CreateShaderManager() {}
    virtual void DeleteShaderManager() {}
    virtual void InitializeGpuManager() {}
    virtual void ShutdownGpuManager() {}
    // The debug-drawing font and primitives.
    virtual void InitializeDebugDrawing() {}
    virtual void ShutdownDebugDrawing() {}
    virtual void InitializeRenderContext() {}
    virtual void ShutdownRenderContext() {}
    virtual void RegisterDefaultMaterialAssembly() {}
    virtual void ClearMaterialAssembly() {}
    // The default immediate renderer, published as the current one; deleted at the application's exit.
    virtual void CreateImmediateRenderer() {}
    virtual void DeleteImmediateRenderer() {}
};
