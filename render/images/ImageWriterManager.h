#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "render/images/ImageWriter.h"

#include <vector>

class Image;

// Picks an image writer by the file's extension. The TGA writer ("tga") is registered by a static
// initialiser before the program starts.
class ImageWriterManager : public Singleton<ImageWriterManager, 4, 0>
{
public:
    ImageWriterManager();
    // Deletes the writers, the last registered first.
    ~ImageWriterManager() override;

    // Takes ownership of the writer; returns false. A null writer (a registration whose allocation
    // failed) is not listed: the first file of its extension would call through it and crash.
    bool RegisterWriter(ImageWriter* writer, const String& extension);
    // The first writer registered under the extension, compared without regard to case; null when none.
    ImageWriter* GetWriter(const String& extension) const;

    // Writes the image into the file the path names, replacing what it held, with the writer of the
    // path's extension. False when no writer takes the extension, the file does not open or the writer
    // fails.
    bool WriteImage(const String& path, const Image& image) const;

private:
    struct Entry
    {
        ImageWriter* writer;
        String extension;
    };

    std::vector<Entry> m_writers;
};
