/*
 * Adds a texture manager and a shader manager to the device and folder of the base fixture, and
 * publishes each as the global instance as soon as it is built. Teardown runs the other way round,
 * shader manager first. The helpers read back what a shader left on the device, so tests can
 * compare registers and bound textures directly.
 */
#pragma once

#include "platform/d3d9/Direct3DTexture9.h"
#include "render/device/DrawDescriptors.h"
#include "render/device/SamplerStateCache.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/TimeInfo.h"
#include "render/textures/TextureManager.h"
#include "tests/render/shaders/ShaderFilesFixture.h"

#include <array>
#include <memory>

// ShaderFilesFixture with a published TextureManager and ShaderManager, built from the default
// resources.
class ShaderManagerFixture : public ShaderFilesFixture
{
protected:
    using Texture = TextureBase<TextureImpl>;

    ShaderManagerFixture()
    {
        m_textureManager = std::make_unique<TextureManager>();
        TextureManager::SetInstance(m_textureManager.get());
        m_manager = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(m_manager.get());
        // TimeInfo is a shared instance, so time added by an earlier test would otherwise carry
        // over into shaders that depend on it.
        TimeInfo::GetInstance()->ResetTotal();
        ClearCalls();
    }

    ~ShaderManagerFixture() override
    {
        DestroyManager();
        TextureManager::SetInstance(nullptr);
        m_textureManager.reset();
    }

    // Withdraws the global instance before the object goes. A test may call this itself: the
    // destructor's second call then finds an empty pointer and does nothing.
    void DestroyManager()
    {
        ShaderManager::SetInstance(nullptr);
        m_manager.reset();
    }

    // Must not be called after DestroyManager, since it dereferences the pointer.
    ShaderManager& Manager() { return *m_manager; }

    // The pixel shader's float constant register n as four floats.
    std::array<float, 4> PixelRegister(std::size_t n)
    {
        // Each register takes four floats in a row, so register 2 is read from floats 8 to 11.
        const auto registers = Direct3DDevice().GetShaderRegisters();
        return {registers.pixelConstants[4 * n], registers.pixelConstants[4 * n + 1], registers.pixelConstants[4 * n + 2],
                registers.pixelConstants[4 * n + 3]};
    }

    static IDirect3DBaseTexture9* DeviceTextureOf(const Texture& texture)
    {
        return static_cast<IDirect3DBaseTexture9*>(texture.GetImpl()->GetTexture());
    }

    // GetTexture adds a reference, which is given back at once. The result is therefore for
    // comparing only, and is null when the stage has no texture.
    IDirect3DBaseTexture9* StageTexture(std::uint32_t stage)
    {
        IDirect3DBaseTexture9* texture = nullptr;
        Direct3DDevice().GetTexture(stage, &texture);
        if (texture != nullptr)
            texture->Release();
        return texture;
    }

    std::unique_ptr<TextureManager> m_textureManager;
    std::unique_ptr<ShaderManager> m_manager;
};
