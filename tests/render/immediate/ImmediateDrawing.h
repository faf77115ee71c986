#pragma once

#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/MatrixStack.h"
#include "render/shaders/ShaderManager.h"
#include "render/textures/TextureManager.h"

#include <memory>

// The matrix stack, the texture and shader managers and the immediate drawing (debug font and primitives)
// needs, for tests that open a device themselves (link default_resources).
class ImmediateDrawing
{
public:
    ImmediateDrawing()
    {
        MatrixStack::SetInstance(&m_matrices);
        TextureManager::SetInstance(&m_textures);
        m_shaders = std::make_unique<ShaderManager>();
        ShaderManager::SetInstance(m_shaders.get());
        StartImmediateDrawing();
    }

    ~ImmediateDrawing()
    {
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
        ShaderManager::SetInstance(nullptr);
        m_shaders.reset();
        TextureManager::SetInstance(nullptr);
        MatrixStack::SetInstance(nullptr);
    }

    MatrixStack& Matrices() { return m_matrices; }

private:
    MatrixStack m_matrices;
    TextureManager m_textures;
    std::unique_ptr<ShaderManager> m_shaders;
};
