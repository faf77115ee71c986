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

// The four below sample the material's texture slot 0 at stage 0 (the missing texture when the slot is
// empty).

// The texture tinted by the vertex colour.
class TextureColorShader : public Shader
{
public:
    TextureColorShader();
    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;
};

class TextureShader : public Shader
{
public:
    TextureShader();
    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;
};

// The texture's alpha with the vertex colour.
class TextureAlphaOnlyShader : public Shader
{
public:
    TextureAlphaOnlyShader();
    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;
};

// Resolves a multisampled copy: the pixel program reads "diffuseTex" at the sample "offset" (Vector4).
class MultisampleAntiAliasingShader : public Shader
{
public:
    MultisampleAntiAliasingShader();
    void BindTextures(ShaderMaterial* material) override;
    void UnbindTextures(ShaderMaterial* material) override;
    void DeclareExtraParameters() override;
};
