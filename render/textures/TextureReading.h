#pragma once

#include "foundation/core/Delegate.h"
#include "foundation/text/String.h"
#include "render/device/Texture3D.h"
#include "render/device/TextureBase.h"
#include "render/device/TextureCube.h"

#include <cstdint>

// Maps a texture's resolved path to the path of its side file (".q7"); installed by the application.
using SideFilePathDelegate = Delegate<String, const String&>;

// Reading a texture's data by its resolved path (the key). Each function returns a new texture object
// with one count: filled from the side file when there is one that is sound, else from the image file,
// else a stub that shares the placeholder's device data, or a stub without device data when there is
// no placeholder (the heap could not give one). Null only when no object could be allocated.

// Side file first (when a delegate is set), then the image: mip mode 1 or 2 makes a full chain for
// sizes that are powers of two (mode 1 warns about others), any other mode one level.
TextureBase<TextureImpl>* ReadTexture(const String& key, std::int32_t mipMode, const SideFilePathDelegate& sideFilePath,
                                      TextureBase<TextureImpl>* placeholder);
// Side file first, then an image of the six faces stacked from top to bottom.
TextureCube* ReadCubeTexture(const String& key, const SideFilePathDelegate& sideFilePath, TextureCube* placeholder);
// An image of 128 slices stacked from top to bottom; volumes have no side file.
Texture3D* ReadTexture3D(const String& key, Texture3D* placeholder);
