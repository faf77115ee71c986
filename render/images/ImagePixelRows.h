#pragma once

#include "render/device/TexelRows.h"
#include "render/images/Image.h"

// The image's pixels as the rows that texture uploads and read-backs take.
inline PixelRows ImagePixelRows(Image& image)
{
    return {image.GetPixels(), image.GetPitch(), image.GetWidth(), image.GetHeight(), image.GetBitsPerPixel()};
}
