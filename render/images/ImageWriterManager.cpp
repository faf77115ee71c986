/*
 * Keeps the image writers it owns in registration order and encodes an image through the first one
 * whose extension matches the path.
 */
#include "render/images/ImageWriterManager.h"

#include "data/files/File.h"
#include "foundation/text/PathUtil.h"

ImageWriterManager::ImageWriterManager() = default;

ImageWriterManager::~ImageWriterManager()
{
    for (auto entry = m_writers.rbegin(); entry != m_writers.rend(); ++entry)
    {
        delete entry->writer;
    }
}

bool ImageWriterManager::RegisterWriter(ImageWriter* writer, const String& extension)
{
    if (writer != nullptr)
    {
        // A second writer under the same extension is still owned and deleted here, but GetWriter
        // stops at the first.
        m_writers.push_back({writer, extension});
    }
    return false;
}

ImageWriter* ImageWriterManager::GetWriter(const String& extension) const
{
    for (const Entry& entry : m_writers)
    {
        if (entry.extension.CompareNoCase(extension.GetCString()) == 0)
        {
            return entry.writer;
        }
    }
    return nullptr;
}

bool ImageWriterManager::WriteImage(const String& path, const Image& image) const
{
    // Looked up before the file is created, so an unknown extension leaves an existing file
    // untouched.
    ImageWriter* writer = GetWriter(PathUtil::GetExtension(path));
    if (writer == nullptr)
    {
        return false;
    }
    // Created anew, so that a smaller image leaves no tail of an older, larger file behind.
    File file;
    if (!file.Open(path, FileMode::Write | FileMode::Create))
    {
        return false;
    }
    // The old contents are gone by now; a failed write does not bring them back.
    return writer->Write(image, file);
}
