#pragma once

#include "render/images/ImageReader.h"

// Reads TGA files: colour-mapped images of 8 bits per pixel with a map of at most 256 entries of 24 or
// 32 bits, and true-colour images of 16, 24 and 32 bits, each raw or run-length encoded, stored top-down
// or bottom-up. The image always has its top row first.
class TgaReader : public ImageReader
{
public:
    std::unique_ptr<Image> Read(File& file) override;
};
