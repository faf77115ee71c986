#pragma once

#include "foundation/core/NonCopyable.h"

#include <cstdint>

class ColorBuffer;
class CubeRenderTarget;
class DepthBuffer;
class RenderContext;
class RenderTarget;
class WindowSwapChain;

// The scoped binding of a place to draw into: constructing (or Begin) binds the back buffer of a render
// context, a render target, colour and depth buffers, a face of a cube render target or the back buffer
// of a window swap chain; End (run by the destructor) unbinds it. Back-buffer, cube-face and swap-chain
// bindings always begin a scene; the others begin one only when none is open. Each binding
// ends only the scene it began. The current binding is process-wide and rests at KIND_CONTEXT.
class RenderBuffer : public NonCopyable
{
public:
    enum Kind
    {
        KIND_CONTEXT = 1,
        KIND_RENDER_TARGET = 2,
        KIND_CUBE_TARGET = 4,
        KIND_SWAP_CHAIN = 8,
        KIND_BUFFERS = 16,
    };

    // Inactive until Begin.
    RenderBuffer() = default;
    explicit RenderBuffer(RenderContext& context) { Begin(context); }
    RenderBuffer(RenderTarget& target, std::int32_t slot) { Begin(target, slot); }
    // Either buffer may be null; the depth buffer becomes the current one.
    RenderBuffer(ColorBuffer* colorBuffer, DepthBuffer* depthBuffer, std::int32_t slot)
    {
        Begin(colorBuffer, depthBuffer, slot);
    }
    RenderBuffer(ColorBuffer* colorBuffer, std::int32_t slot) { Begin(colorBuffer, slot); }
    RenderBuffer(DepthBuffer* depthBuffer, std::int32_t slot) { Begin(depthBuffer, slot); }
    // A face (0 to 5) of the cube target, with its depth surface.
    RenderBuffer(CubeRenderTarget& target, std::int32_t slot, std::int32_t face) { Begin(target, slot, face); }
    explicit RenderBuffer(WindowSwapChain& swapChain) { Begin(swapChain); }
    ~RenderBuffer() override { End(); }

    // Binds like the constructors. An active binding is ended first: bound over, it would leave its
    // scene open and its target bound with nothing left to end them.
    void Begin(RenderContext& context);
    void Begin(RenderTarget& target, std::int32_t slot);
    void Begin(ColorBuffer* colorBuffer, DepthBuffer* depthBuffer, std::int32_t slot);
    void Begin(ColorBuffer* colorBuffer, std::int32_t slot) { Begin(colorBuffer, nullptr, slot); }
    void Begin(DepthBuffer* depthBuffer, std::int32_t slot) { Begin(nullptr, depthBuffer, slot); }
    void Begin(CubeRenderTarget& target, std::int32_t slot, std::int32_t face);
    void Begin(WindowSwapChain& swapChain);
    // Unbinds, ends the scene this binding began, and puts the current binding back to rest.
    void End();

    bool IsActive() const { return m_active; }

    static std::int32_t GetCurrentKind();
    static RenderTarget* GetCurrentRenderTarget();
    static DepthBuffer* GetCurrentDepthBuffer();
    static CubeRenderTarget* GetCurrentCubeTarget();

private:
    void BeginSceneUnlessOpen();

    bool m_active = false;
    RenderContext* m_context = nullptr;
    RenderTarget* m_target = nullptr;
    ColorBuffer* m_colorBuffer = nullptr;
    DepthBuffer* m_depthBuffer = nullptr;
    CubeRenderTarget* m_cubeTarget = nullptr;
    WindowSwapChain* m_swapChain = nullptr;
    bool m_sceneBegun = false;
};
