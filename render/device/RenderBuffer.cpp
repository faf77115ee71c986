#include "render/device/RenderBuffer.h"

#include "render/device/ColorBuffer.h"
#include "render/device/CubeRenderTarget.h"
#include "render/device/DepthBuffer.h"
#include "render/device/RenderContext.h"
#include "render/device/RenderDevice.h"
#include "render/device/RenderTarget.h"
#include "render/device/WindowSwapChain.h"

namespace
{
std::int32_t g_currentKind = RenderBuffer::KIND_CONTEXT;
RenderTarget* g_currentTarget = nullptr;
DepthBuffer* g_currentDepthBuffer = nullptr;
CubeRenderTarget* g_currentCubeTarget = nullptr;
} // namespace

// Each Begin ends an active binding first (see the header): a scene left open would make the device's
// next BeginScene fail.
void RenderBuffer::Begin(RenderContext& context)
{
    End();
    m_active = true;
    g_currentKind = KIND_CONTEXT;
    m_context = &context;
    RenderDevice::GetInstance()->BeginScene();
    m_sceneBegun = true;
    context.Bind();
}

void RenderBuffer::Begin(RenderTarget& target, std::int32_t slot)
{
    End();
    m_active = true;
    g_currentKind = KIND_RENDER_TARGET;
    g_currentTarget = &target;
    m_target = &target;
    BeginSceneUnlessOpen();
    target.Bind(slot);
}

void RenderBuffer::Begin(ColorBuffer* colorBuffer, DepthBuffer* depthBuffer, std::int32_t slot)
{
    End();
    m_active = true;
    g_currentKind = KIND_BUFFERS;
    m_colorBuffer = colorBuffer;
    m_depthBuffer = depthBuffer;
    BeginSceneUnlessOpen();
    if (colorBuffer != nullptr)
        colorBuffer->Bind(slot);
    if (depthBuffer != nullptr)
    {
        depthBuffer->Bind(slot);
        g_currentDepthBuffer = depthBuffer;
    }
}

void RenderBuffer::Begin(CubeRenderTarget& target, std::int32_t slot, std::int32_t face)
{
    End();
    m_active = true;
    g_currentKind = KIND_CUBE_TARGET;
    g_currentCubeTarget = &target;
    m_cubeTarget = &target;
    target.Bind(slot, face);
    RenderDevice::GetInstance()->BeginScene();
    m_sceneBegun = true;
}

void RenderBuffer::Begin(WindowSwapChain& swapChain)
{
    End();
    m_active = true;
    g_currentKind = KIND_SWAP_CHAIN;
    m_swapChain = &swapChain;
    swapChain.Bind();
    RenderDevice::GetInstance()->BeginScene();
    m_sceneBegun = true;
}

void RenderBuffer::End()
{
    // Only the binding that is current is put to rest: ending or destroying one that was never begun,
    // or was already ended, must not clear the target and depth buffer another binding made current.
    if (!m_active)
        return;
    if (m_context != nullptr)
        m_context->Unbind();
    if (m_target != nullptr)
        m_target->Unbind();
    if (m_colorBuffer != nullptr)
        m_colorBuffer->Unbind();
    if (m_depthBuffer != nullptr)
        m_depthBuffer->Unbind();
    if (m_sceneBegun)
        RenderDevice::GetInstance()->EndScene();
    m_context = nullptr;
    m_target = nullptr;
    m_colorBuffer = nullptr;
    m_depthBuffer = nullptr;
    m_cubeTarget = nullptr;
    m_swapChain = nullptr;
    m_sceneBegun = false;
    g_currentTarget = nullptr;
    g_currentDepthBuffer = nullptr;
    // The cube target too: an ended binding leaves no current target behind that may since have been
    // destroyed.
    g_currentCubeTarget = nullptr;
    g_currentKind = KIND_CONTEXT;
    m_active = false;
}

void RenderBuffer::BeginSceneUnlessOpen()
{
    RenderDevice& device = *RenderDevice::GetInstance();
    if (device.IsInScene())
        return;
    device.BeginScene();
    m_sceneBegun = true;
}

std::int32_t RenderBuffer::GetCurrentKind()
{
    return g_currentKind;
}

RenderTarget* RenderBuffer::GetCurrentRenderTarget()
{
    return g_currentTarget;
}

DepthBuffer* RenderBuffer::GetCurrentDepthBuffer()
{
    return g_currentDepthBuffer;
}

CubeRenderTarget* RenderBuffer::GetCurrentCubeTarget()
{
    return g_currentCubeTarget;
}
