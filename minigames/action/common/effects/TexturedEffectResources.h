#pragma once

#include "render/device/TextureBase.h"

class Shader;
class ShaderMaterial;
class VertexDeclaration;

// What an effect drawn through the immediate renderer holds: the textured vertex declaration (position,
// colour, texture coordinate), its texture, the shader "TextureColorShader" and a material of its own with
// the texture in slot 0. Acquire gives back what it held before; Release clears every pointer.
//
//   TexturedEffectResources resources;
//   resources.Acquire("[CP]/.../flame_diff.tga", "Flame Material");
//   ImmediatePrimitive::Begin(resources.shader, resources.material, resources.declaration, ...);
struct TexturedEffectResources
{
    void Acquire(const char* texturePath, const char* materialName);
    void Release();

    VertexDeclaration* declaration = nullptr;
    TextureBase<TextureImpl>* texture = nullptr;
    Shader* shader = nullptr;
    ShaderMaterial* material = nullptr;
};
