/*
 * Gathers and gives back the engine objects a textured effect draws with. Acquire can be called
 * again to swap the set, and Release can be repeated because it leaves null pointers behind. The
 * struct has no destructor of its own, so its owner has to call Release.
 */
#include "minigames/action/common/effects/TexturedEffectResources.h"

#include "render/device/VertexDeclaration.h"
#include "render/immediate/ImmediateVertex.h"
#include "render/shaders/Shader.h"
#include "render/shaders/ShaderManager.h"
#include "render/shaders/ShaderMaterial.h"
#include "render/textures/TextureManager.h"

namespace
{
constexpr std::int32_t kEffectTextureMipMode = 2;
} // namespace

void TexturedEffectResources::Acquire(const char* texturePath, const char* materialName)
{
    Release();
    declaration = ::GetVertexDeclaration(TexturedVertexLayout());
    // If a manager does not exist, its pointer stays null from the Release above, and the material
    // is still created.
    if (TextureManager* textures = TextureManager::GetInstance())
        texture = textures->LoadTexture(String(texturePath), kEffectTextureMipMode);
    if (ShaderManager* shaders = ShaderManager::GetInstance())
        shader = shaders->GetShader("TextureColorShader");
    material = new ShaderMaterial(String(materialName));
    material->SetTexture(texture, 0);
}

void TexturedEffectResources::Release()
{
    if (texture != nullptr)
        texture->Release();
    texture = nullptr;
    if (declaration != nullptr)
        ReleaseVertexDeclaration(&declaration);
    declaration = nullptr;
    if (material != nullptr)
        material->Release();
    material = nullptr;
    if (shader != nullptr)
        shader->Release();
    shader = nullptr;
}
