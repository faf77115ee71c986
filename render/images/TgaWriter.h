#pragma once

#include "foundation/text/Parameterizable.h"
#include "render/images/ImageWriter.h"

// Writes TGA files with the top row first: 8-bit images as colour-mapped files with a 256-entry map of
// 24-bit colours, 24- and 32-bit images as true-colour files. Other depths are not written. It takes
// named parameters (Parameterizable) and reads none of them.
class TgaWriter : public ImageWriter, public Parameterizable
{
public:
    bool Write(const Image& image, File& file) override;
};
