#pragma once

#include "input/cursor/CursorPicture.h"
#include "render/textures/TextureManager.h"

// A cursor picture that is a texture of the texture manager, shared with every other holder of the same
// path. The picture holds one count on the texture while it lives.
class TextureCursorPicture final : public CursorPicture
{
public:
    // Takes over the caller's count on the texture.
    explicit TextureCursorPicture(TextureManager::Texture* texture) : m_texture(texture) {}
    ~TextureCursorPicture() override;
    TextureCursorPicture(const TextureCursorPicture&) = delete;
    TextureCursorPicture& operator=(const TextureCursorPicture&) = delete;

    // The texture's size; 0 x 0 while it has no device data.
    std::int32_t GetWidth() const override;
    std::int32_t GetHeight() const override;
    // Reads the top level; false for a texture that is not A8R8G8B8 or cannot be locked.
    bool ReadPixels(std::vector<std::uint32_t>& pixels) override;
    // Through the immediate renderer, for a camera whose x and y are back-buffer pixels.
    void Draw(const CursorRect& rect, std::uint32_t colour) override;

private:
    TextureManager::Texture* m_texture;
};

// Loads cursor pictures as single-level textures through the texture manager. A path whose data cannot
// be read gives the manager's missing-texture picture, as every texture load does.
class TextureCursorPictureLoader final : public CursorPictureLoader
{
public:
    std::shared_ptr<CursorPicture> Load(const String& path) override;
};
