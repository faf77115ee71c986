/*
 * Reads the head of a sound file into memory and frees it again on unload or destruction; an
 * unload resets the prefix fields together but keeps the path.
 */
#include "audio/engine/SoundStreamData.h"

#include "audio/engine/SoundBuffer.h"
#include "audio/engine/SoundEngine.h"
#include "data/files/File.h"

SoundStreamData::~SoundStreamData()
{
    SoundEngine::GetInstance()->Forget(this);
    FreePrefix();
}

bool SoundStreamData::Load(const String& path)
{
    m_path = path;
    File file(path, FileMode::Read);
    if (!file.IsOpen())
        return false;
    const std::uint32_t size = file.GetSize();
    // A file of exactly 16384 bytes counts as whole; one of 20000 keeps its first 16384.
    m_wholeFile = size <= PREFIX_BYTES;
    const std::uint32_t count = m_wholeFile ? size : PREFIX_BYTES;
    m_prefix = SoundBuffer::ReadFrom(file, count, m_prefixLength);
    m_prefixCapacity = m_prefix != nullptr ? SoundBuffer::RoundUp(count) : 0;
    file.Close();
    return true;
}

void SoundStreamData::Unload()
{
    FreePrefix();
}

void SoundStreamData::FreePrefix()
{
    SoundBuffer::Free(m_prefix);
    m_prefix = nullptr;
    m_prefixLength = 0;
    m_prefixCapacity = 0;
    m_wholeFile = false;
}
