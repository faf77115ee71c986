#pragma once

#include "foundation/core/Singleton.h"
#include "foundation/text/String.h"
#include "render/images/Image.h"
#include "render/images/ImageReader.h"

#include <memory>
#include <vector>

// Picks an image reader by the file's extension. The readers of the engine's formats ("tga", "png") are
// registered by static initialisers before the program starts.
class ImageReaderManager : public Singleton<ImageReaderManager, 4, 0>
{
public:
    ImageReaderManager();
    // Deletes the readers, the last registered first.
    ~ImageReaderManager() override;

    // Takes ownership of the reader; returns false. A null reader (a registration whose allocation
    // failed) is not listed: the first file of its extension would call through it and crash.
    bool RegisterReader(ImageReader* reader, const String& extension);
    // The first reader registered under the extension, compared without regard to case; null when none.
    ImageReader* GetReader(const String& extension) const;

    // Reads the image file the path names, with the reader of its extension. Null when no reader takes
    // the extension (silently), when the file does not open (logged) or when the reader fails.
    std::unique_ptr<Image> ReadImage(const String& path) const;

private:
    struct Entry
    {
        ImageReader* reader;
        String extension;
    };

    std::vector<Entry> m_readers;
};
