#pragma once

// The render contexts that the engine starts and stops with its managers.
class DeviceManagerServices
{
public:
    virtual ~DeviceManagerServices() = default;

    virtual void InitializeRenderContext() {}
    virtual void ShutdownRenderContext() {}
};
