#pragma once

#include "render/images/ImageReader.h"

// Reads PNG files of every colour type and bit depth through libpng into 8 bits per channel:
// - grey: an 8-bit image whose palette is the grey ramp (1-, 2- and 4-bit samples scaled up);
// - palette: an 8-bit image with the file's palette, every colour opaque;
// - RGB: 24 bits; grey with alpha and RGBA: 32 bits (grey repeated in red, green and blue).
// A transparency chunk (palette alphas or a colour key) is not applied.
// 16-bit samples are scaled to 8 bits with rounding. Any libpng error, also one in what follows the
// pixel data, gives null and a data-problem line naming it.
//
//   std::unique_ptr<Image> image = PngReader().Read(file);
class PngReader : public ImageReader
{
public:
    std::unique_ptr<Image> Read(File& file) override;
};
