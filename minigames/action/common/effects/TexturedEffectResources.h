#pragma once

#include "render/device/TextureBase.h"

class Shader;
class ShaderMaterial;
class VertexDeclaration;

// What an effect drawn through the immediate renderer holds: the textured vertex declaration (position,
// colour, texture coordinate), the shader "TextureColorShader", a material of its own and its texture,
// which sits in the material's slot 0. Acquire gives back what it held before; Release clears every
// pointer.
//
//   TexturedEffectResources resources;
//   resources.Acquire("[CP]/.../flame_diff.tga", "Flame Material");
//   ImmediatePrimitive::Begin(resources.shader, resources.material, resources.declaration, ...);
struct TexturedEffectResources
{
    void Acquire(const char* texturePath, const char* materialName);
    void Release();

    VertexDeclaration* declaration = nullptr;
    Shader* shader = nullptr;
    ShaderMaterial* material = nullptr;
    TextureBase<TextureImpl>* texture = nullptr;
};
