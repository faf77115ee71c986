// Registers the engine's image readers and writers before the program starts.
#include "render/images/ImageReaderManager.h"
#include "render/images/ImageWriterManager.h"
#include "render/images/PngReader.h"
#include "render/images/TgaReader.h"
#include "render/images/TgaWriter.h"

#include <new>

namespace
{
struct ImageCodecRegistration
{
    ImageCodecRegistration()
    {
        ImageReaderManager* readers = ImageReaderManager::GetInstance();
        // If the allocation fails, RegisterReader gets null and lists nothing, so GetReader later
        // finds no reader for that extension.
        readers->RegisterReader(new (std::nothrow) TgaReader(), "tga");
        readers->RegisterReader(new (std::nothrow) PngReader(), "png");
        ImageWriterManager::GetInstance()->RegisterWriter(new (std::nothrow) TgaWriter(), "tga");
    }
};

// Constructing this object during static initialisation does the registering; nothing else needs
// to refer to it.
const ImageCodecRegistration registration;
} // namespace
