#pragma once

#include "render/immediate/DebugFont.h"
#include "render/immediate/ImmediateDrawState.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

// The shader and texture managers with the immediate-draw state and the debug font started, inside a
// scene.
class ImmediateDrawFixture : public ShaderManagerFixture
{
protected:
    ImmediateDrawFixture()
    {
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
    }
};
