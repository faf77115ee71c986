#pragma once

// The render-device managers that the engine starts and stops around the device: debug drawing, render
// contexts and the immediate renderer.
class DeviceManagerServices
{
public:
    virtual ~DeviceManagerServices() = default;

    // The debug-drawing font and primitives.
    virtual void InitializeDebugDrawing() {}
    virtual void ShutdownDebugDrawing() {}
    virtual void InitializeRenderContext() {}
    virtual void ShutdownRenderContext() {}
    // The default immediate renderer, published as the current one; deleted at the application's exit.
    virtual void CreateImmediateRenderer() {}
    virtual void DeleteImmediateRenderer() {}
};
