#include "input/cursor/TextureCursorPicture.h"

#include "foundation/math/Recti.h"
#include "render/immediate/ImmediateRect.h"

namespace
{
constexpr std::int32_t TOP_LEVEL = 0;
constexpr std::int32_t SINGLE_LEVEL = 0;
} // namespace

TextureCursorPicture::~TextureCursorPicture()
{
    m_texture->Release();
}

// A stub the texture manager has not filled yet has no device part: it measures 0 rather than be read
// through a null pointer.
std::int32_t TextureCursorPicture::GetWidth() const
{
    const TextureImpl* impl = m_texture->GetImpl();
    return impl != nullptr ? impl->GetWidth() : 0;
}

std::int32_t TextureCursorPicture::GetHeight() const
{
    const TextureImpl* impl = m_texture->GetImpl();
    return impl != nullptr ? impl->GetHeight() : 0;
}

bool TextureCursorPicture::ReadPixels(std::vector<std::uint32_t>& pixels)
{
    TextureImpl* impl = m_texture->GetImpl();
    // A stub without device part has no texels. Only A8R8G8B8 texels are read as the 32-bit words below;
    // a texel of another format is narrower, and reading it so would run past the end of each row.
    if (impl == nullptr || impl->GetFormat() != D3DFMT_A8R8G8B8 || !impl->Lock(Recti(), D3DLOCK_READONLY, TOP_LEVEL))
        return false;
    const std::int32_t width = impl->GetLevelWidth(TOP_LEVEL);
    const std::int32_t height = impl->GetLevelHeight(TOP_LEVEL);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const auto* rows = static_cast<const std::uint8_t*>(impl->GetBits());
    for (std::int32_t y = 0; y < height; ++y)
    {
        // A8R8G8B8 texels are the bytes blue, green, red, alpha.
        const std::uint8_t* texel = rows + static_cast<std::ptrdiff_t>(y) * impl->GetPitch();
        for (std::int32_t x = 0; x < width; ++x, texel += 4)
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                (std::uint32_t{texel[3]} << 24) | (std::uint32_t{texel[2]} << 16) | (std::uint32_t{texel[1]} << 8) |
                texel[0];
    }
    impl->Unlock(TOP_LEVEL);
    return true;
}

void TextureCursorPicture::Draw(const CursorRect& rect, std::uint32_t colour)
{
    ImmediateDrawTexturedRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, colour, m_texture);
}

std::shared_ptr<CursorPicture> TextureCursorPictureLoader::Load(const String& path)
{
    TextureManager::Texture* texture = TextureManager::GetInstance()->LoadTexture(path, SINGLE_LEVEL);
    // A picture the manager cannot load has no texture to measure, read or release: the cursor is
    // reported as having no picture instead.
    if (texture == nullptr)
        return nullptr;
    return std::make_shared<TextureCursorPicture>(texture);
}
