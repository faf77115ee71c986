#pragma once

#include "data/files/FileSystem.h"
#include "platform/d3d9/D3D9StandIn.h"
#include "platform/windows/Window.h"
#include "render/device/DisplaySettings.h"
#include "render/device/RenderDevice.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"
#include "scene/materials/MaterialDefinitionCache.h"

#include <memory>

// An open stand-in device on a 640 x 480 window over a fresh stand-in machine, with the matrix stack, the
// texture manager, the shader manager (the built-in shaders) and the material definition cache published
// for the benchmark's lifetime. As the program's start-up does, "[MP]" leads to "[CP]/Materials/Definitions",
// so a benchmark that maps "[CP]" into a data folder builds its materials from that folder's definitions.
//
//   HeadlessDevice device;
//   Shader* shader = device.Shaders().GetShader("ColorShader");
class HeadlessDevice
{
public:
    HeadlessDevice() : m_window(640, 480)
    {
        D3D9StandIn::Restore();
        RenderDevice::SetInstance(m_device.get());
        DisplaySettings settings;
        settings.window = &m_window;
        settings.width = 640;
        settings.height = 480;
        settings.refreshRate = 60;
        m_device->CreateDevice(settings, 0);
        MatrixStack::SetInstance(&m_matrixStack);
        m_textures = std::make_unique<TextureManager>();
        TextureManager::SetInstance(m_textures.get());
        m_shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(m_shaders.get());
        MaterialDefinitionCache::SetInstance(&m_definitions);
        FileSystem::GetInstance()->AddShortcut("[MP]", "[CP]/Materials/Definitions");
    }

    ~HeadlessDevice()
    {
        FileSystem::GetInstance()->RemoveShortcut("[MP]");
        MaterialDefinitionCache::SetInstance(nullptr);
        ShaderManager::SetInstance(nullptr);
        m_shaders.reset();
        TextureManager::SetInstance(nullptr);
        m_textures.reset();
        MatrixStack::SetInstance(nullptr);
        RenderDevice::SetInstance(nullptr);
        m_device.reset();
        RenderDevice::ForgetDeviceStateCaches();
    }

    HeadlessDevice(const HeadlessDevice&) = delete;
    HeadlessDevice& operator=(const HeadlessDevice&) = delete;

    RenderDevice& Device() { return *m_device; }
    ShaderManager& Shaders() { return *m_shaders; }

private:
    Window m_window;
    std::unique_ptr<RenderDevice> m_device = std::make_unique<RenderDevice>();
    MatrixStack m_matrixStack;
    std::unique_ptr<TextureManager> m_textures;
    std::unique_ptr<ShaderManager> m_shaders;
    MaterialDefinitionCache m_definitions;
};
