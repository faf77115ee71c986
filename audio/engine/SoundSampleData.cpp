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

bool SoundSampleData::Load(const String& path)
{
    File file(path, FileMode::Read);
    if (!file.IsOpen())
        return false;
    m_buffer = SoundBuffer::ReadFrom(file, file.GetSize(), m_size);
    file.Close();
    return true;
}

void SoundSampleData::Unload()
{
    SoundBuffer::Free(m_buffer);
    m_buffer = nullptr;
    m_size = 0;
}
