#pragma once

#include "render/immediate/RendererInterface.h"

// Passes every draw straight to the shader, or to the shader on top of the override stack when there
// is one. The application keeps one, made on its start-up thread.
class ImmediateRenderer : public RendererInterface
{
public:
    // The application's renderer, for objects that draw themselves at once; null when none is published.
    static ImmediateRenderer* GetCurrent();
    static void SetCurrent(ImmediateRenderer* renderer);

    void Render(RenderObject& object) override;
    // Draws go out at once: nothing to do.
    void Flush() override {}
    void DrawNone(Shader* shader, ShaderMaterial* material, const DrawNoneDesc& desc) override;
    void DrawIndexedUserPrimitives(Shader* shader, ShaderMaterial* material,
                                   const DrawIndexedPrimitiveUPDesc& desc) override;
    void DrawIndexed(Shader* shader, ShaderMaterial* material, const DrawIndexedPrimitiveDesc& desc) override;
    void DrawUserPrimitives(Shader* shader, ShaderMaterial* material, const DrawPrimitiveUPDesc& desc) override;
    void Draw(Shader* shader, ShaderMaterial* material, const DrawPrimitiveDesc& desc) override;
};
