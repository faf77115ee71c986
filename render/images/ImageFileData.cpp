/*
 * Loads the file into the member memory file; callers learn of failure through IsLoaded.
 */
#include "render/images/ImageFileData.h"

ImageFileData::ImageFileData(File& file)
{
    m_memory.LoadIntoMemory(file);
}
