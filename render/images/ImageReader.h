#pragma once

#include "render/images/Image.h"

#include <memory>

class File;

// Decodes one image file format. Readers are registered with ImageReaderManager by extension.
class ImageReader
{
public:
    virtual ~ImageReader() = default;

    // Decodes the whole file from its start. Null, with a message in the log, when the file is damaged
    // or holds a kind of image the reader does not take.
    virtual std::unique_ptr<Image> Read(File& file) = 0;
};
