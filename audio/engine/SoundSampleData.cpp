#include "audio/engine/SoundSampleData.h"

#include "audio/engine/SoundBuffer.h"
#include "audio/engine/SoundEngine.h"
#include "data/files/File.h"

SoundSampleData::~SoundSampleData()
{
    if (SoundEngine* engine = SoundEngine::GetInstance())
        engine->Forget(this);
    SoundBuffer::Free(m_buffer);
}

void SoundSampleData::Load(const String& path)
{
    File file(path, FileMode::Read);
    m_buffer = SoundBuffer::ReadFrom(file, file.GetSize(), m_size);
    file.Close();
}

void SoundSampleData::Unload()
{
    SoundBuffer::Free(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
}
