#pragma once

#include "render/images/ImageReader.h"

// Reads PNG files of 8 bits per channel through libpng, without transformations: grey (an 8-bit image
// whose palette is the grey ramp), RGB (24 bits), palette (8 bits), grey with alpha (32 bits, grey
// repeated in red, green and blue) and RGBA (32 bits). Other bit depths are refused.
class PngReader : public ImageReader
{
public:
    std::unique_ptr<Image> Read(File& file) override;
};
