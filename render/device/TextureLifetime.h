#pragma once

class Texture3D;
class TextureCube;
class TextureImpl;
template <typename Impl>
class TextureBase;

// Told when a texture is destroyed, so that a registry of textures by name (the texture manager)
// forgets it. One observer can be installed; without one, nothing is told.
class TextureLifetimeObserver
{
public:
    virtual ~TextureLifetimeObserver() = default;

    virtual void OnTextureDestroyed(TextureBase<TextureImpl>* texture) = 0;
    virtual void OnTextureCubeDestroyed(TextureCube* texture) = 0;
    virtual void OnTexture3DDestroyed(Texture3D* texture) = 0;

    // Null uninstalls.
    static void Install(TextureLifetimeObserver* observer);
    static TextureLifetimeObserver* GetInstalled();
};
