#pragma once

class TextureImpl;
template <typename Impl>
class TextureBase;

// The menu background animation's render target as the stage's marquee screens show it. The Flash user
// interface installs its implementation; until then there is no background texture.
//
//   TextureBase<TextureImpl>* background = ServiceSlot<MenuBackgroundServices>::Get().GetTexture();
class MenuBackgroundServices
{
public:
    virtual ~MenuBackgroundServices() = default;

    // The texture the background renders into (no count for the caller), or null when there is none.
    virtual TextureBase<TextureImpl>* GetTexture() { return nullptr; }
};
