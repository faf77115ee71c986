#pragma once

class TextureImpl;
template <typename Impl>
class TextureBase;

// The textures the interface draws itself (loading screen, menu background): loaded through the texture
// manager with load option 2, so that a missing file draws with the placeholder.
//
//   TextureBase<TextureImpl>* logo = LoadUiTexture("[CP]/Gui/LoadingScreen/ZMK3Logo.tga", true);
//   ReleaseUiTexture(logo);

// The texture with one count for the caller, clamped on both axes when asked. The texture manager must
// be published.
TextureBase<TextureImpl>* LoadUiTexture(const char* path, bool clamp);
// Gives back the count and nulls the pointer; a null texture is left alone.
void ReleaseUiTexture(TextureBase<TextureImpl>*& texture);
