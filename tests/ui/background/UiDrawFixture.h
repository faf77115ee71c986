#pragma once

#include "foundation/core/RandomGenerator.h"
#include "render/cameras/CameraStack.h"
#include "render/device/RenderStateStack.h"
#include "render/immediate/ImmediateDrawingStartup.h"
#include "render/immediate/ImmediatePrimitive.h"
#include "render/screen/ScreenLayout.h"
#include "tests/render/shaders/ShaderManagerFixture.h"

#include <string>
#include <vector>

// An open 640 x 480 device with the texture and shader managers, the matrix stack, the immediate-draw
// state and the screen layout, for the user interface's own drawing; no scene is open. Textures the
// tests name do not exist, so they draw with the placeholder. The engine's generator is seeded and put
// back to its default seed afterwards.
class UiDrawFixture : public ShaderManagerFixture
{
protected:
    static constexpr std::uint32_t SEED = 54;

    UiDrawFixture()
    {
        StartImmediateDrawing();
        ScreenLayout::Initialize();
        g_randomGenerator->SetSeed(SEED);
        ClearCalls();
    }

    ~UiDrawFixture() override
    {
        g_randomGenerator->SetSeed(1);
        ScreenLayout::Initialize();
        StopImmediateDrawing();
        ImmediatePrimitive::Shutdown();
    }

    // The draws of user-memory primitives in the call log.
    static std::vector<std::string> Draws() { return Calls("IDirect3DDevice9::DrawPrimitiveUP"); }
};
