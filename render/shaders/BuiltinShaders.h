#pragma once

#include "render/shaders/Shader.h"

// The engine's own shaders, whose programs are default resources of the ResourceManager that the
// ShaderManager loads at start-up. Each is registered in the shader family of the factory under its
// class name. "MissingShader" is in MissingShader.h.

// Vertex colours: "matrixWorldViewProjection" only.
class ColorShader : public Shader
{
};

// Positions only, for depth and stencil passes.
class PositionOnlyShader : public Shader
{
};

// Samples the material's texture slot 0 at stage 0 (the missing texture when the slot is empty).
class TextureSlotShader : public Shader
{
public:
    TextureSlotShader();
    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;
};

// Texture times vertex colour.
class TextureColorShader : public TextureSlotShader
{
};

class TextureShader : public TextureSlotShader
{
};

// The texture's alpha with the vertex colour.
class TextureAlphaOnlyShader : public TextureSlotShader
{
};

// Resolves a multisampled copy: the pixel program reads "diffuseTex" at the sample "offset" (Vector4).
class MultisampleAntiAliasingShader : public TextureSlotShader
{
public:
    void DeclareExtraParameters() override;
};
