#pragma once

class File;
class Image;

// Encodes images into one file format. Writers are registered with ImageWriterManager by extension.
class ImageWriter
{
public:
    virtual ~ImageWriter() = default;

    // Writes the image into the open file; false when the depth is not supported or a write failed.
    virtual bool Write(const Image& image, File& file) = 0;
};
