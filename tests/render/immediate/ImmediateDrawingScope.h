#pragma once

#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/shaders/ShaderManager.h"

#include <memory>

// The immediate drawing (debug font and primitives) started as the engine starts it, for a fixture that
// has already published an open device, the matrix stack and the texture manager. Without a shader
// manager it publishes one of its own over the default resources (link default_resources). Everything
// is stopped and unpublished when the scope ends.
//
//   class DrawingStateTest : public FlashFixture { ImmediateDrawingScope m_drawing; };
class ImmediateDrawingScope
{
public:
    ImmediateDrawingScope()
    {
        if (ShaderManager::GetInstance() == nullptr)
        {
            m_shaders = std::make_unique<ShaderManager>();
            ShaderManager::SetInstance(m_shaders.get());
        }
        StartImmediateDrawing();
    }

    ~ImmediateDrawingScope()
    {
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
        if (m_shaders != nullptr)
            ShaderManager::SetInstance(nullptr);
    }

    ImmediateDrawingScope(const ImmediateDrawingScope&) = delete;
    ImmediateDrawingScope& operator=(const ImmediateDrawingScope&) = delete;

private:
    std::unique_ptr<ShaderManager> m_shaders;
};
