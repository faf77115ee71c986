#pragma once

#include "render/immediate/DebugFont.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/textures/TextureManager.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

#include <memory>

// A shader manager and a texture manager with the immediate-draw state and the debug font started,
// inside a scene.
class ImmediateDrawFixture : public ShaderManagerFixture
{
protected:
    ImmediateDrawFixture()
    {
        m_textures = std::make_unique<TextureManager>();
        TextureManager::SetInstance(m_textures.get());
        ImmediateDrawState::Startup();
        DebugFont::Startup();
        Device().BeginScene();
        ClearCalls();
    }

    ~ImmediateDrawFixture() override
    {
        Device().EndScene();
        DebugFont::Shutdown();
        ImmediateDrawState::Shutdown();
        ImmediatePrimitive::Shutdown();
        TextureManager::SetInstance(nullptr);
        m_textures.reset();
    }

    std::unique_ptr<TextureManager> m_textures;
};
