#pragma once

#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

// The shader and texture managers with the immediate-draw state and the debug font started, inside a
// scene.
class ImmediateDrawFixture : public ShaderManagerFixture
{
protected:
    ImmediateDrawFixture()
    {
        StartImmediateDrawing();
        Device().BeginScene();
        ClearCalls();
    }

    ~ImmediateDrawFixture() override
    {
        Device().EndScene();
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
    }
};
