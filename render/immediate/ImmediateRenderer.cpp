/*
 * Forwards each draw to a shader at once, with nothing queued. Render hands this renderer to the
 * object, so that the object can call the draw methods on it, and each of those asks DrawingShader
 * which shader to use. The current renderer is a plain pointer that is neither owned nor freed
 * here.
 */
#include "render/immediate/ImmediateRenderer.h"

#include "render/cameras/RenderObject.h"
#include "render/immediate/ShaderOverrideStack.h"
#include "render/shaders/Shader.h"

namespace
{
ImmediateRenderer* g_currentRenderer = nullptr;

// Looked up again at every draw, so a push or pop takes effect from the next one. The material
// stays the caller's even when the shader is replaced.
Shader* DrawingShader(Shader* shader)
{
    Shader* override = GetShaderOverride();
    return override != nullptr ? override : shader;
}
} // namespace

ImmediateRenderer* ImmediateRenderer::GetCurrent() { return g_currentRenderer; }

void ImmediateRenderer::SetCurrent(ImmediateRenderer* renderer) { g_currentRenderer = renderer; }

void ImmediateRenderer::Render(RenderObject& object) { object.Render(*this); }

void ImmediateRenderer::DrawIndexedUserPrimitives(Shader* shader, ShaderMaterial* material,
                                                  const DrawIndexedPrimitiveUPDesc& desc)
{
    DrawingShader(shader)->DrawIndexedUserPrimitives(material, desc);
}

void ImmediateRenderer::DrawIndexed(Shader* shader, ShaderMaterial* material, const DrawIndexedPrimitiveDesc& desc)
{
    DrawingShader(shader)->DrawIndexed(material, desc);
}

void ImmediateRenderer::DrawUserPrimitives(Shader* shader, ShaderMaterial* material, const DrawPrimitiveUPDesc& desc)
{
    DrawingShader(shader)->DrawUserPrimitives(material, desc);
}

void ImmediateRenderer::DrawNone(Shader* shader, ShaderMaterial* material, const DrawNoneDesc& desc)
{
    DrawingShader(shader)->DrawNone(material, desc);
}

void ImmediateRenderer::Draw(Shader* shader, ShaderMaterial* material, const DrawPrimitiveDesc& desc)
{
    DrawingShader(shader)->Draw(material, desc);
}
