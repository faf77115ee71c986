#pragma once

class RenderObject;
class Shader;
class ShaderMaterial;
struct DrawIndexedPrimitiveDesc;
struct DrawIndexedPrimitiveUPDesc;
struct DrawNoneDesc;
struct DrawPrimitiveDesc;
struct DrawPrimitiveUPDesc;

// Where drawable objects send their draws: at once (ImmediateRenderer) or into a queue.
class RendererInterface
{
public:
    virtual ~RendererInterface() = default;

    // Lets the object draw itself through this renderer.
    virtual void Render(RenderObject& object) = 0;
    // Sends what the renderer has gathered; a renderer that draws at once has nothing to send.
    virtual void Flush() = 0;
    virtual void DrawNone(Shader* shader, ShaderMaterial* material, const DrawNoneDesc& desc) = 0;
    virtual void DrawIndexedUserPrimitives(Shader* shader, ShaderMaterial* material,
                                           const DrawIndexedPrimitiveUPDesc& desc) = 0;
    virtual void DrawIndexed(Shader* shader, ShaderMaterial* material, const DrawIndexedPrimitiveDesc& desc) = 0;
    virtual void DrawUserPrimitives(Shader* shader, ShaderMaterial* material, const DrawPrimitiveUPDesc& desc) = 0;
    virtual void Draw(Shader* shader, ShaderMaterial* material, const DrawPrimitiveDesc& desc) = 0;
};
