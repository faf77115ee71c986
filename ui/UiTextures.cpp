/*
 * Loads and releases the interface's textures, with the caller holding the pointer in between.
 */
#include "ui/UiTextures.h"

#include "render/textures/TextureManager.h"

namespace
{
constexpr std::int32_t kLoadOption = 2;
constexpr std::uint32_t kAddressClamp = 3;
constexpr std::int32_t kAxisU = 0;
constexpr std::int32_t kAxisV = 1;
} // namespace

TextureBase<TextureImpl>* LoadUiTexture(const char* path, bool clamp)
{
    TextureBase<TextureImpl>* texture = TextureManager::GetInstance()->LoadTexture(String(path), kLoadOption);
    // A null texture skips the address modes and is returned as it is, so callers have to allow
    // for null.
    if (texture != nullptr && clamp)
    {
        texture->SetAddressMode(kAxisU, kAddressClamp);
        texture->SetAddressMode(kAxisV, kAddressClamp);
    }
    return texture;
}

void ReleaseUiTexture(TextureBase<TextureImpl>*& texture)
{
    // Nulling the caller's own pointer makes a second release do nothing.
    if (texture != nullptr)
        texture->Release();
    texture = nullptr;
}
