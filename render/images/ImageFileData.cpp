#include "render/images/ImageFileData.h"

#include "data/files/File.h"
#include "data/files/FileBlock.h"
#include "data/files/FileUtil.h"

ImageFileData::ImageFileData(File& file)
{
    file.Seek(0, SeekOrigin::Begin);
    m_data = reinterpret_cast<std::uint8_t*>(FileUtil::ReadToEnd(file, &m_size));
    if (m_data == nullptr)
    {
        m_size = 0;
    }
}

ImageFileData::~ImageFileData()
{
    FreeFileBlock(m_data);
}
