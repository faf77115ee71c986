/*
 * Keeps the image readers it owns in registration order and decodes a file by handing it to the
 * first one whose extension matches.
 */
#include "render/images/ImageReaderManager.h"

#include "data/files/File.h"
#include "foundation/diagnostics/Log.h"
#include "foundation/text/PathUtil.h"

ImageReaderManager::ImageReaderManager() = default;

ImageReaderManager::~ImageReaderManager()
{
    for (auto entry = m_readers.rbegin(); entry != m_readers.rend(); ++entry)
    {
        delete entry->reader;
    }
}

bool ImageReaderManager::RegisterReader(ImageReader* reader, const String& extension)
{
    if (reader != nullptr)
    {
        m_readers.push_back({reader, extension});
    }
    return false;
}

ImageReader* ImageReaderManager::GetReader(const String& extension) const
{
    for (const Entry& entry : m_readers)
    {
        // Zero means equal, so a path ending in "TGA" finds the reader registered as "tga".
        if (entry.extension.CompareNoCase(extension.GetCString()) == 0)
        {
            return entry.reader;
        }
    }
    return nullptr;
}

std::unique_ptr<Image> ImageReaderManager::ReadImage(const String& path) const
{
    // Chosen before the file is opened, so an unknown extension costs no file access.
    ImageReader* reader = GetReader(PathUtil::GetExtension(path));
    if (reader == nullptr)
    {
        return nullptr;
    }
    File file;
    if (!file.Open(path, FileMode::Read))
    {
        Log("ImageReaderManager::ReadImage: Image not found %s", path.GetCString());
        return nullptr;
    }
    // The file is local to this call, so a reader must not keep a reference to it.
    return reader->Read(file);
}
