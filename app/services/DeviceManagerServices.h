#pragma once

// The render-device managers that the engine starts and stops around the device: render contexts and
// the immediate renderer.
class DeviceManagerServices
{
public:
    virtual ~DeviceManagerServices() = default;

    virtual void InitializeRenderContext() {}
    virtual void ShutdownRenderContext() {}
    // The default immediate renderer, published as the current one; deleted at the application's exit.
    virtual void CreateImmediateRenderer() {}
    virtual void DeleteImmediateRenderer() {}
};
